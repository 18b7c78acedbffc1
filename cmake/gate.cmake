# What the layers gate (tests/layers/gate.py) reads of the build: CMake's own
# model through its file API, and each target's direct link items and
# options with their generator expressions resolved, which the model gives
# only for the programs and shared libraries that link.

# CMake answers the query when it generates the build system; one written
# on the first configure of a tree is answered from the next, which the gate
# runs itself when it finds no answer.
file(WRITE ${CMAKE_BINARY_DIR}/.cmake/api/v1/query/client-tolvane/query.json
     [[{"requests": [{"kind": "codemodel", "version": 2}]}]])

# Every target of the project's folders, and the imported ones, once they
# are all configured, so that a link added after a target's own call is
# seen too.
function(_tolvane_gate_targets folder out_var imported_var)
  get_property(targets DIRECTORY ${folder} PROPERTY BUILDSYSTEM_TARGETS)
  get_property(imported DIRECTORY ${folder} PROPERTY IMPORTED_TARGETS)
  get_property(children DIRECTORY ${folder} PROPERTY SUBDIRECTORIES)
  foreach(child ${children})
    _tolvane_gate_targets(${child} more more_imported)
    list(APPEND targets ${more})
    list(APPEND imported ${more_imported})
  endforeach()
  set(${out_var} ${targets} PARENT_SCOPE)
  set(${imported_var} ${imported} PARENT_SCOPE)
endfunction()

# Writes gate/target-<name>.txt: the header, then a line a value of each
# property, read in the context of the head target.
function(_tolvane_gate_write target head header)
  set(content "${header}")
  foreach(property ${ARGN})
    string(APPEND content
           "${property}\t$<JOIN:$<GENEX_EVAL:$<TARGET_PROPERTY:${target},${property}>>,\n${property}\t>\n")
  endforeach()
  string(MAKE_C_IDENTIFIER ${target} file)
  file(GENERATE OUTPUT ${CMAKE_BINARY_DIR}/gate/target-${file}.txt CONTENT "${content}"
       TARGET ${head})
endfunction()

function(_tolvane_gate_links)
  _tolvane_gate_targets(${CMAKE_SOURCE_DIR} targets imported)
  set(names)
  list(GET targets 0 head)
  list(REMOVE_DUPLICATES imported)
  foreach(target ${imported})
    # One made in a folder below is not seen here; a link to it reaches the
    # link lines of the model, with the line that made it.
    if(NOT TARGET ${target})
      continue()
    endif()
    list(APPEND names ${target})
    _tolvane_gate_write(${target} ${head} "type\tIMPORTED\n"
                        INTERFACE_LINK_LIBRARIES INTERFACE_LINK_OPTIONS)
  endforeach()
  foreach(target ${targets})
    get_target_property(type ${target} TYPE)
    if(type STREQUAL "UTILITY")
      continue()
    endif()
    list(APPEND names ${target})
    _tolvane_gate_write(${target} ${target}
                        "type\t${type}\nfolder\t$<TARGET_PROPERTY:${target},SOURCE_DIR>\n"
                        LINK_LIBRARIES INTERFACE_LINK_LIBRARIES LINK_OPTIONS INTERFACE_LINK_OPTIONS
                        TOLVANE_KIND TOLVANE_FOLDERS TOLVANE_DEPS TOLVANE_LINKS TOLVANE_HEADERS_OF)
  endforeach()
  string(REPLACE ";" "\n" names "${names}")
  file(WRITE ${CMAKE_BINARY_DIR}/gate/targets.txt "${names}\n")
endfunction()
cmake_language(DEFER DIRECTORY ${CMAKE_SOURCE_DIR} CALL _tolvane_gate_links)
