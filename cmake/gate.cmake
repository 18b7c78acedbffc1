# What the layers gate (tests/layers/gate.py) reads of the build: CMake's own
# model through its file API, and each target's direct link items and
# options with their generator expressions resolved, which the model gives
# only for the programs and shared libraries that link.

# CMake answers the query when it generates the build system; one written
# on the first configure of a tree is answered from the next, which the gate
# runs itself when it finds no answer.
file(WRITE ${CMAKE_BINARY_DIR}/.cmake/api/v1/query/client-tolvane/query.json
     [[{"requests": [{"kind": "codemodel", "version": 2}, {"kind": "cache", "version": 2}]}]])

# Every target of the project's folders, once they are all configured, so
# that a link added after a target's own call is seen too.
# An imported target is seen in its folder and below: each is paired with a
# target there, in whose context its links are read.
function(_tolvane_gate_targets folder out_var imported_var)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(here DIRECTORY ${folder} PROPERTY IMPORTED_TARGETS)
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  set(imported)
  foreach(child ${children})
    _tolvane_gate_targets(${child} more more_imported)
    list(APPEND targets ${more})
    list(APPEND imported ${more_imported})
  endforeach()
  if(targets)
    list(GET targets 0 head)
    foreach(target ${here})
      list(APPEND imported "${target}|${head}")
    endforeach()
  endif()
  set(${out_var} ${targets} PARENT_SCOPE)
  set(${imported_var} ${imported} PARENT_SCOPE)
endfunction()

function(_tolvane_gate_links)
  _tolvane_gate_targets(${CMAKE_SOURCE_DIR} targets imported)
  set(folder ${CMAKE_BINARY_DIR}/gate)
  set(names)
  foreach(pair ${imported})
    string(REPLACE "|" ";" pair ${pair})
    list(GET pair 0 target)
    list(GET pair 1 head)
    # One made in a folder below is not seen here; a link to it reaches the
    # link lines of the model, with the line that made it.
    if(target IN_LIST names OR NOT TARGET ${target})
      continue()
    endif()
    list(APPEND names ${target})
    set(content "type\tIMPORTED\n")
    foreach(property INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS)
      string(APPEND content
             "${property}\t$<JOIN:$<GENEX_EVAL:$<TARGET_PROPERTY:${target},${property}>>,\n${property}\t>\n")
    endforeach()
    string(MAKE_C_IDENTIFIER ${target} file)
    file(GENERATE OUTPUT ${folder}/target-${file}.txt CONTENT "${content}" TARGET ${head})
  endforeach()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    list(APPEND names ${target})
    set(content "type\t${type}\nfolder\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\n")
    foreach(property LINK_LIBRARIES INTERFACE_LINK_LIBRARIES LINK_OPTIONS INTERFACE_LINK_OPTIONS
                     TOLVANE_KIND TOLVANE_FOLDERS TOLVANE_DEPS TOLVANE_LINKS TOLVANE_HEADERS_OF)
      string(APPEND content
             "${property}\t$<JOIN:$<GENEX_EVAL:$<TARGET_PROPERTY:${target},${property}>>,\n${property}\t>\n")
    endforeach()
    string(MAKE_C_IDENTIFIER ${target} file)
    file(GENERATE OUTPUT ${folder}/target-${file}.txt CONTENT "${content}" TARGET ${target})
  endforeach()
  string(REPLACE ";" "\n" names "${names}")
  file(WRITE ${folder}/targets.txt "${names}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tolvane_gate_links)
