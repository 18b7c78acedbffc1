# Compiles one-line files with a library's own include path: each header of
# DECLARED (the library's own, or one of a library among its DEPS) must
# compile, and UNDECLARED (a header of a library outside its DEPS, or of the
# toolkit) must be refused because the compiler finds no such file.
#   cmake -DCOMPILER=<c++> -DINCLUDES=<dir:dir...> -DDECLARED=<header:header...>
#         -DUNDECLARED=<header> -DWORK=<folder> -P compile_includes.cmake
string(REPLACE ":" ";" folders "${INCLUDES}")
string(REPLACE ":" ";" declared "${DECLARED}")
set(flags)
foreach(folder ${folders})
  list(APPEND flags -I${folder})
endforeach()

function(compile header result_var errors_var)
  string(MAKE_C_IDENTIFIER ${header} name)
  file(WRITE ${WORK}/${name}.cpp "#include \"${header}\"\n")
  execute_process(COMMAND ${COMPILER} -std=c++20 -fsyntax-only ${flags} ${WORK}/${name}.cpp
                  RESULT_VARIABLE result ERROR_VARIABLE errors)
  set(${result_var} ${result} PARENT_SCOPE)
  set(${errors_var} "${errors}" PARENT_SCOPE)
endfunction()

foreach(header ${declared})
  compile(${header} result errors)
  if(NOT result EQUAL 0)
    message(FATAL_ERROR "${header} should compile with the library's include path:\n${errors}")
  endif()
endforeach()
compile(${UNDECLARED} result errors)
if(result EQUAL 0)
  message(FATAL_ERROR "${UNDECLARED} compiled: the library's include path reaches it")
endif()
if(NOT errors MATCHES "${UNDECLARED}(: No such file|' file not found)")
  message(FATAL_ERROR "${UNDECLARED} was refused for another reason than a missing file:\n${errors}")
endif()
message(STATUS "${UNDECLARED} refused: no such file on the library's include path")
