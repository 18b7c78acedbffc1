# Configures a small project laid out as src/ and tests/: a test or bench
# whose SOURCES are its own configures, and one that names a library's source
# below src/ (by a relative path, an absolute one or a variable, or by a
# target_sources line after the call) stops the configure with the refusal
# that names the file.
#   cmake -DTOLVANE_CMAKE=<cmake folder> -DCOMPILER=<c++> -DGENERATOR=<name>
#         -DMAKE_PROGRAM=<ninja> -DWORK=<folder> -P test_sources.cmake
file(REMOVE_RECURSE ${WORK})
file(WRITE ${WORK}/src/lib/segment/splitter.cpp "int splitter;\n")
file(WRITE ${WORK}/tests/own_test.cpp "int main() { return 0; }\n")
file(WRITE ${WORK}/CMakeLists.txt [[
cmake_minimum_required(VERSION 3.20)
project(test_sources LANGUAGES CXX)
include(${TOLVANE_CMAKE}/tolvane.cmake)
foreach(imported GTest::gtest GTest::gmock GTest::gtest_main benchmark::benchmark
                 benchmark::benchmark_main)
  add_library(${imported} INTERFACE IMPORTED)
endforeach()
add_library(tolvane_testsupport INTERFACE)
add_subdirectory(tests)
]])

function(configure call result_var output_var)
  file(WRITE ${WORK}/tests/CMakeLists.txt "${call}\n")
  execute_process(COMMAND ${CMAKE_COMMAND} -S ${WORK} -B ${WORK}/build -G ${GENERATOR}
                          -DCMAKE_MAKE_PROGRAM=${MAKE_PROGRAM} -DCMAKE_CXX_COMPILER=${COMPILER}
                          -DTOLVANE_CMAKE=${TOLVANE_CMAKE}
                  RESULT_VARIABLE result OUTPUT_VARIABLE output ERROR_VARIABLE output)
  set(${result_var} ${result} PARENT_SCOPE)
  string(REGEX REPLACE "[ \n]+" " " output "${output}")
  set(${output_var} "${output}" PARENT_SCOPE)
endfunction()

foreach(call "tolvane_test(own SOURCES own_test.cpp)" "tolvane_bench(own SOURCES own_test.cpp)")
  configure("${call}" result output)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${call} should configure:\n${output}")
  endif()
endforeach()

foreach(call "tolvane_test(copy SOURCES ../src/lib/segment/splitter.cpp)"
             "tolvane_test(copy SOURCES \${PROJECT_SOURCE_DIR}/src/lib/segment/splitter.cpp)"
             "set(kept ../src/lib/segment/splitter.cpp)\ntolvane_bench(copy SOURCES \${kept})"
             "tolvane_test(copy SOURCES own_test.cpp)\ntarget_sources(test_copy PRIVATE ../src/lib/segment/splitter.cpp)")
  configure("${call}" result output)
  if(result EQUAL 0)
    message(FATAL_ERROR "${call} compiled a library's source again: the configure passed")
  endif()
  if(NOT output MATCHES "src/lib/segment/splitter.cpp is a library's source")
    message(FATAL_ERROR "${call} was refused for another reason:\n${output}")
  endif()
  message(STATUS "refused: ${call}")
endforeach()
