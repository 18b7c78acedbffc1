# Helpers that keep each module's CMakeLists.txt to a line or two.

include(${CMAKE_CURRENT_LIST_DIR}/unitySeparate.cmake)
include(${CMAKE_CURRENT_LIST_DIR}/gate.cmake)

# Seconds a test program may run in all. A hang is caught by each step's own
# deadline, which fails with what it waited for; this limit only ends a run
# gone astray, and must not end one still making progress on a machine that
# other builds load three times over its cores.
set(TOLVANE_TEST_LIMIT 3600)

# tolvane_unity(<target> <sources...>)
# With TOLVANE_UNITY, compiles the target's sources in one batch, but those
# of TOLVANE_UNITY_SEPARATE on their own. In the sanitized tree a batch
# spends most of its time on what every batch has: the headers, and the code
# of the inline and template functions they use, made again in each batch.
# One batch a target does that once and takes about a third less processor
# time than batches of sixteen; the tree has batches enough to keep two
# cores busy.
function(tolvane_unity target)
  if(NOT TOLVANE_UNITY)
    return()
  endif()
  set_target_properties(${target} PROPERTIES UNITY_BUILD ON UNITY_BUILD_BATCH_SIZE 0)
  # Classes in a file's anonymous namespace are fine in a batch; GCC only
  # sees that they are not in the main file.
  if(CMAKE_CXX_COMPILER_ID STREQUAL "GNU")
    target_compile_options(${target} PRIVATE -Wno-subobject-linkage)
  endif()
  foreach(source ${ARGN})
    file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR} ${source})
    if(path IN_LIST TOLVANE_UNITY_SEPARATE)
      set_source_files_properties(${source} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
    endif()
  endforeach()
endfunction()

# tolvane_publish_headers(<target> <PUBLIC|PRIVATE|INTERFACE> [FLAT] [FOLDER <sub-folder>]
#                         [HEADERS_OF <targets...>])
# Gives the target, and with PUBLIC or INTERFACE what links it, the headers of
# the calling folder (or of its FOLDER) by their path below src/
# ("client/modules/data/store/dataNBase.h"), and nothing else of src/: each
# header is linked into a folder of the build tree that is the target's alone.
# So a file sees only the headers of its own library and of its DEPS, and the
# compiler refuses an include of any other. Sub-folders that declare a
# library of their own are its; FLAT takes only the folder's own headers.
# HEADERS_OF adds the headers of libraries the target uses without linking
# them (those the program loads at run time).
function(tolvane_publish_headers target scope)
  cmake_parse_arguments(ARG "FLAT" "FOLDER" "HEADERS_OF" ${ARGN})
  set(folder ${CMAKE_CURRENT_SOURCE_DIR})
  if(ARG_FOLDER)
    set(folder ${folder}/${ARG_FOLDER})
  endif()
  if(ARG_FLAT)
    file(GLOB headers CONFIGURE_DEPENDS ${folder}/*.h)
  else()
    file(GLOB_RECURSE headers CONFIGURE_DEPENDS ${folder}/*.h)
  endif()
  set(view ${PROJECT_BINARY_DIR}/headers/${target})
  set(wanted)
  foreach(header ${headers})
    file(RELATIVE_PATH below ${folder} ${header})
    get_filename_component(sub ${below} DIRECTORY)
    set(owned ON)
    while(sub)
      if(EXISTS ${folder}/${sub}/CMakeLists.txt)
        file(STRINGS ${folder}/${sub}/CMakeLists.txt declares
             REGEX "tolvane_(library|interface)\\(")
        if(declares)
          set(owned OFF)
          break()
        endif()
      endif()
      get_filename_component(sub ${sub} DIRECTORY)
    endwhile()
    if(owned)
      file(RELATIVE_PATH path ${PROJECT_SOURCE_DIR}/src ${header})
      list(APPEND wanted ${view}/${path})
      if(NOT IS_SYMLINK ${view}/${path})
        get_filename_component(link_folder ${view}/${path} DIRECTORY)
        file(MAKE_DIRECTORY ${link_folder})
        file(CREATE_LINK ${header} ${view}/${path} SYMBOLIC)
      endif()
    endif()
  endforeach()
  # Links of headers since moved or removed go; the others stay as they are,
  # so that configuring again leaves a build that runs meanwhile undisturbed.
  file(GLOB_RECURSE present LIST_DIRECTORIES false ${view}/*)
  foreach(link ${present})
    if(NOT link IN_LIST wanted)
      file(REMOVE ${link})
    endif()
  endforeach()
  file(MAKE_DIRECTORY ${view})
  target_include_directories(${target} ${scope} ${view})
  tolvane_headers_of(${target} ${scope} ${ARG_HEADERS_OF})
endfunction()

# tolvane_headers_of(<target> <PUBLIC|PRIVATE|INTERFACE> <libraries...>)
# The headers of libraries a target uses without linking them: those the
# program loads at run time, or whose sources a build tool compiles itself.
function(tolvane_headers_of target scope)
  set_property(TARGET ${target} APPEND PROPERTY TOLVANE_HEADERS_OF ${ARGN})
  foreach(library ${ARGN})
    target_include_directories(${target} ${scope}
                               $<TARGET_PROPERTY:${library},INTERFACE_INCLUDE_DIRECTORIES>)
  endforeach()
endfunction()

# tolvane_keep_runtime_copies(<target>)
# The program or shared library exports none of its copies of the C++
# run-time's shared-pointer code (keepRuntimeCopies.map says why).
function(tolvane_keep_runtime_copies target)
  set(map ${PROJECT_SOURCE_DIR}/cmake/keepRuntimeCopies.map)
  target_link_options(${target} PRIVATE "LINKER:--version-script=${map}")
  set_property(TARGET ${target} APPEND PROPERTY LINK_DEPENDS ${map})
endfunction()

# tolvane_library(<name> [SHARED] [ROOMS <sub-folders...>] [DEPS <targets...>]
#                 [LINKS <targets...>] [HEADERS_OF <targets...>] [SOURCES <extra sources...>])
# Builds every .cpp of the calling folder, and of the listed sub-folders of a
# module split into rooms, into one library. Its headers are seen by itself
# and by what lists it in DEPS (tolvane_publish_headers); files the folder
# writes when built, by itself alone. DEPS are the libraries its files
# include; LINKS those whose code it needs without their headers (a function
# a header of DEPS declares and a LINKS library defines), which hand nothing
# on to what links it.
function(tolvane_library name)
  cmake_parse_arguments(ARG "SHARED" "" "ROOMS;DEPS;LINKS;HEADERS_OF;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*.cpp)
  foreach(room ${ARG_ROOMS})
    file(GLOB room_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${room}/*.cpp)
    list(APPEND sources ${room_sources})
  endforeach()
  if(ARG_SHARED)
    add_library(${name} SHARED ${sources} ${ARG_SOURCES})
    set_target_properties(${name} PROPERTIES
      LIBRARY_OUTPUT_DIRECTORY ${TOLVANE_STAGE_BIN}
      PREFIX "")
    tolvane_keep_runtime_copies(${name})
  else()
    add_library(${name} STATIC ${sources} ${ARG_SOURCES})
  endif()
  tolvane_unity(${name} ${sources})
  # What the layers gate reads besides the model: the folders the library
  # owns, and which of its links hand on headers.
  set(folders ${CMAKE_CURRENT_SOURCE_DIR})
  foreach(room ${ARG_ROOMS})
    list(APPEND folders ${CMAKE_CURRENT_SOURCE_DIR}/${room})
  endforeach()
  set_target_properties(${name} PROPERTIES TOLVANE_KIND library TOLVANE_FOLDERS "${folders}"
                        TOLVANE_DEPS "${ARG_DEPS}" TOLVANE_LINKS "${ARG_LINKS}")
  # The generated scanners and parsers define the same macros and tables.
  if(ARG_SOURCES)
    set_source_files_properties(${ARG_SOURCES} PROPERTIES SKIP_UNITY_BUILD_INCLUSION ON)
  endif()
  tolvane_publish_headers(${name} PUBLIC HEADERS_OF ${ARG_HEADERS_OF})
  target_include_directories(${name} PRIVATE ${CMAKE_CURRENT_BINARY_DIR})
  if(ARG_DEPS)
    target_link_libraries(${name} PUBLIC ${ARG_DEPS})
  endif()
  if(ARG_LINKS)
    target_link_libraries(${name} PRIVATE ${ARG_LINKS})
  endif()
endfunction()

# tolvane_interface(<name> [DEPS <targets...>])
# The headers directly in the calling folder, without sources: interfaces that
# the modules call and a higher layer implements. A library of its own, so
# that the layers check knows whose they are.
function(tolvane_interface name)
  cmake_parse_arguments(ARG "" "" "DEPS" ${ARGN})
  add_library(${name} INTERFACE)
  set_target_properties(${name} PROPERTIES TOLVANE_KIND interface
                        TOLVANE_FOLDERS ${CMAKE_CURRENT_SOURCE_DIR} TOLVANE_DEPS "${ARG_DEPS}")
  tolvane_publish_headers(${name} INTERFACE FLAT)
  if(ARG_DEPS)
    target_link_libraries(${name} INTERFACE ${ARG_DEPS})
  endif()
endfunction()

# tolvane_test(<name> [BUS] [FOLDERS <sub-folders...>] DEPS <targets...>
#              [HEADERS_OF <targets...>])
# Builds every *_test.cpp of the calling folder, and of the listed
# sub-folders, into one GoogleTest program: the tests of one area share a
# program, since each program compiles the test framework's code and links
# the libraries under the sanitizers once more. Tests find their fixtures
# through TOLVANE_TEST_DATA (tests/data/). BUS runs the program on a session
# bus of its own (dbus-run-session).
function(tolvane_test name)
  cmake_parse_arguments(ARG "BUS" "" "FOLDERS;DEPS;HEADERS_OF;SOURCES" ${ARGN})
  file(GLOB sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/*_test.cpp)
  foreach(folder ${ARG_FOLDERS})
    file(GLOB folder_sources CONFIGURE_DEPENDS ${CMAKE_CURRENT_SOURCE_DIR}/${folder}/*_test.cpp)
    list(APPEND sources ${folder_sources})
  endforeach()
  add_executable(test_${name} ${sources} ${ARG_SOURCES})
  tolvane_unity(test_${name} ${sources})
  target_include_directories(test_${name} PRIVATE ${PROJECT_SOURCE_DIR}/tests)
  tolvane_headers_of(test_${name} PRIVATE ${ARG_HEADERS_OF})
  target_link_libraries(test_${name} PRIVATE ${ARG_DEPS} tolvane_testsupport GTest::gtest GTest::gmock GTest::gtest_main)
  target_compile_definitions(test_${name} PRIVATE
    TOLVANE_TEST_DATA="${PROJECT_SOURCE_DIR}/tests/data"
    TOLVANE_STAGE_DIR="${TOLVANE_STAGE_DIR}")
  # One run per program: under the sanitizers each start costs a noticeable
  # fraction of a second, which a process per case paid a thousand times over.
  if(ARG_BUS)
    add_test(NAME test_${name} COMMAND dbus-run-session -- $<TARGET_FILE:test_${name}>)
  else()
    add_test(NAME test_${name} COMMAND test_${name})
  endif()
  # The font check uses the process's fontconfig set-up, which lives as long
  # as the process, as in the window programs.
  set_tests_properties(test_${name} PROPERTIES TIMEOUT ${TOLVANE_TEST_LIMIT} ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-gtk.supp")
endfunction()

# tolvane_fuzz(<name> SOURCES <sources...> DEPS <targets...> [ENVIRONMENT <VAR=value...>])
# A fuzz target over the seeds of its folder. With libFuzzer (clang,
# TOLVANE_FUZZ) the test fuzzes for a few seconds; elsewhere the target is
# linked with our replay driver and the test runs the seeds and a fixed set of
# inputs mutated from them. fuzz_targets builds them all.
function(tolvane_fuzz name)
  cmake_parse_arguments(ARG "" "" "SOURCES;DEPS;ENVIRONMENT" ${ARGN})
  add_executable(fuzz_${name} ${ARG_SOURCES})
  target_link_libraries(fuzz_${name} PRIVATE ${ARG_DEPS})
  set(seeds ${CMAKE_CURRENT_SOURCE_DIR}/seeds)
  if(TOLVANE_FUZZ)
    target_link_options(fuzz_${name} PRIVATE -fsanitize=fuzzer)
    # New inputs go to the build tree.
    file(MAKE_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR}/corpus)
    add_test(NAME fuzz_${name}
      COMMAND fuzz_${name} -max_total_time=5 -rss_limit_mb=2048
              ${CMAKE_CURRENT_BINARY_DIR}/corpus ${seeds})
  else()
    target_link_libraries(fuzz_${name} PRIVATE tolvane_fuzzreplay)
    add_test(NAME fuzz_${name} COMMAND fuzz_${name} ${seeds}
             WORKING_DIRECTORY ${CMAKE_CURRENT_BINARY_DIR})
  endif()
  set_tests_properties(fuzz_${name} PROPERTIES TIMEOUT ${TOLVANE_TEST_LIMIT} ENVIRONMENT "${ARG_ENVIRONMENT}")
  add_dependencies(fuzz_targets fuzz_${name})
endfunction()

# tolvane_build_tool(<target> [HEADERS_OF <targets...>])
# A program the build runs over large input, compiled optimised and without
# the sanitizers: in the sanitized test tree their allocator and exit-time
# leak check made such steps the slowest of the build. Its sources are its
# own, since the libraries of that tree are sanitized; it sees the headers
# of the libraries whose sources it compiles.
function(tolvane_build_tool target)
  cmake_parse_arguments(ARG "" "" "HEADERS_OF" ${ARGN})
  foreach(property COMPILE_OPTIONS LINK_OPTIONS)
    get_target_property(options ${target} ${property})
    if(options)
      list(FILTER options EXCLUDE REGEX "^-f(no-)?sanitize")
      set_target_properties(${target} PROPERTIES ${property} "${options}")
    endif()
  endforeach()
  target_compile_options(${target} PRIVATE -O2)
  tolvane_headers_of(${target} PRIVATE ${ARG_HEADERS_OF})
endfunction()

# tolvane_bench(<name> DEPS <targets...>)
function(tolvane_bench name)
  cmake_parse_arguments(ARG "" "" "DEPS;SOURCES" ${ARGN})
  add_executable(bench_${name} ${ARG_SOURCES})
  # A bench with a main of its own links it before the goals' main.
  target_link_libraries(bench_${name} PRIVATE ${ARG_DEPS} benchmark::benchmark bench_goals_main)
  target_include_directories(bench_${name} PRIVATE ${PROJECT_SOURCE_DIR}/bench)
endfunction()

# Adds every sub-folder of <dir> that has a CMakeLists.txt.
function(tolvane_add_subfolders dir)
  file(GLOB children LIST_DIRECTORIES true ${dir}/*)
  list(SORT children)
  foreach(child ${children})
    if(IS_DIRECTORY ${child} AND EXISTS ${child}/CMakeLists.txt)
      add_subdirectory(${child})
    endif()
  endforeach()
endfunction()

# tolvane_use_wx(<target>)
# Gives one window library, or a program or test that drives windows, the
# wxWidgets headers, flags and libraries, for its own compile alone: what
# links it gets the toolkit's libraries but not its headers, so a library
# that is not a window library never sees a toolkit header, even through
# one that is. A window library whose headers name a toolkit type is
# included only by other window code, which calls this itself. The layers
# gate refuses the toolkit to any code of src/ outside the window rooms.
function(tolvane_use_wx target)
  target_include_directories(${target} SYSTEM PRIVATE ${wxWidgets_INCLUDE_DIRS})
  target_compile_definitions(${target} PRIVATE ${wxWidgets_DEFINITIONS})
  target_compile_options(${target} PRIVATE ${wxWidgets_CXX_FLAGS})
  target_link_libraries(${target} PRIVATE ${wxWidgets_LIBRARIES})
endfunction()

# tolvane_use_wx_webview(<target>)
# As tolvane_use_wx, with the web view (WebKitGTK) as well: only the windows
# that show web pages link it.
function(tolvane_use_wx_webview target)
  tolvane_use_wx(${target})
  target_link_libraries(${target} PRIVATE ${TOLVANE_WX_WEBVIEW_LIBRARIES})
endfunction()

# tolvane_gui_test(<name> <target> [BUS] [ARGS <arguments...>] [ENVIRONMENT <VAR=value...>])
# Runs a window program under an Xvfb of its own, started by the test, and
# with BUS on a session bus of its own (dbus-run-session). The leak checker
# is told of the allocations GTK and the libraries under it keep for the life
# of the process (tests/lsan-gtk.supp names only those).
function(tolvane_gui_test name target)
  cmake_parse_arguments(ARG "BUS" "" "ARGS;ENVIRONMENT" ${ARGN})
  set(bus)
  if(ARG_BUS)
    set(bus dbus-run-session --)
  endif()
  add_test(NAME ${name}
           COMMAND ${bus} xvfb-run -a -s "-screen 0 1280x1024x24" $<TARGET_FILE:${target}> ${ARG_ARGS})
  set_tests_properties(${name} PROPERTIES TIMEOUT ${TOLVANE_TEST_LIMIT} ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${PROJECT_SOURCE_DIR}/tests/lsan-gtk.supp;${ARG_ENVIRONMENT}")
endfunction()
