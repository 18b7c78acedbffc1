# Configures a small project laid out as src/ whose libraries call
# tolvane_use_wx: the window rooms (a wx/ folder, the program's sources under
# client/wx/) configure, and each toolkit-free folder stops the configure
# with the refusal that names it; so does a toolkit-free library that links
# the toolkit's libraries by a line of its own, which a window library may.
#   cmake -DTOLVANE_CMAKE=<cmake folder> -DCOMPILER=<c++> -DGENERATOR=<name>
#         -DMAKE_PROGRAM=<ninja> -DWORK=<folder> -P toolkit_rooms.cmake
set(windows client/modules/data/wx platform/wx client/wx/app components/pellum400/wx client)
set(toolkit_free client/modules/data client/app components/pellum400 platform)

file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.20)
project(toolkit_rooms LANGUAGES CXX)
set(wxWidgets_INCLUDE_DIRS ${PROJECT_SOURCE_DIR}/wx)
include(${TOLVANE_CMAKE}/tolvane.cmake)
string(REPLACE ":" ";" folders "${FOLDERS}")
foreach(folder ${folders})
  add_subdirectory(src/${folder})
endforeach()
]])
foreach(folder ${windows} ${toolkit_free})
  string(MAKE_C_IDENTIFIER ${folder} name)
  if(folder STREQUAL "client")
    # The program: its folder is the shell's, its sources are windows.
    file(WRITE ${WORK}/src/client/wx/main/main.cpp "int main() { return 0; }\n")
    file(WRITE ${WORK}/src/client/CMakeLists.txt
         "add_executable(program wx/main/main.cpp)\ntolvane_use_wx(program)\n")
  else()
    file(WRITE ${WORK}/src/${folder}/${name}.cpp "int ${name};\n")
    file(WRITE ${WORK}/src/${folder}/CMakeLists.txt
         "tolvane_library(${name})\ntolvane_use_wx(${name})\n")
  endif()
endforeach()

function(configure folders result_var output_var)
  string(REPLACE ";" ":" folders "${folders}")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build -G ${GENERATOR}
                          -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${COMPILER}
                          -DTOLVANE_CMAKE=${TOLVANE_CMAKE} -DFOLDERS=${folders}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

configure("${windows}" result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "the window rooms should get the toolkit:\n${output}")
endif()
foreach(folder ${toolkit_free})
  configure(${folder} result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "src/${folder} got the toolkit: the configure passed")
  endif()
  # CMake wraps the message's lines.
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  if(NOT output MATCHES "src/${folder}/[^ ]* is outside the window rooms")
    message(FATAL_ERROR "src/${folder} was refused for another reason than its room:\n${output}")
  endif()
  message(STATUS "src/${folder} refused the toolkit")
endforeach()

# A link to the toolkit's libraries written by hand, after the library's call.
foreach(folder client/modules/data/wx client/modules/data)
  string(MAKE_C_IDENTIFIER ${folder} name)
  file(WRITE ${WORK}/src/${folder}/CMakeLists.txt
       "tolvane_library(${name})\ntarget_link_libraries(${name} PUBLIC -lwx_gtk3u_core-3.2)\n")
endforeach()
configure(client/modules/data/wx result output)
if(NOT result EQUAL 0)
  message(FATAL_ERROR "a window library should link the toolkit:\n${output}")
endif()
configure(client/modules/data result output)
string(REGEX REPLACE "[ \n]+" " " output "${output}")
if(result EQUAL 0)
  message(FATAL_ERROR "src/client/modules/data linked the toolkit: the configure passed")
endif()
if(NOT output MATCHES "src/client/modules/data/[^ ]* is outside the window rooms and links the toolkit")
  message(FATAL_ERROR "the toolkit's link was refused for another reason:\n${output}")
endif()
message(STATUS "src/client/modules/data refused a link to the toolkit")
