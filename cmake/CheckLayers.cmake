# Fails when a game source includes a header of a folder above its own.
#   cmake -DSOURCE_DIR=<checkout> -DMANIFEST=<build>/layers.txt -P CheckLayers.cmake
# The manifest, written by cmake/GameLayers.cmake, has one line per library:
# "<folder>=<folder>,<every folder below it>", and "!<folder>=<header>" for
# a header below a folder that it must not include all the same. A header
# belongs to the library of the longest folder that holds it; the engine is
# below them all.
cmake_policy(VERSION 3.20)
file(STRINGS "${MANIFEST}" lines)
set(folders "")
foreach(line IN LISTS lines)
  string(REPLACE "=" ";" parts "${line}")
  list(GET parts 0 folder)
  list(GET parts 1 allowed)
  if(folder MATCHES "^!(.*)")
    list(APPEND barred_${CMAKE_MATCH_1} ${allowed})
    continue()
  endif()
  string(REPLACE "," ";" allowed "${allowed}")
  set(allowed_${folder} ${allowed})
  list(APPEND folders ${folder})
endforeach()

# The game folder whose library holds `path` (relative to the checkout), or "".
function(owner_of path result)
  set(best "")
  foreach(folder IN LISTS folders)
    string(LENGTH "${folder}" length)
    string(LENGTH "${best}" best_length)
    if(path MATCHES "^${folder}/" AND length GREATER best_length)
      set(best ${folder})
    endif()
  endforeach()
  set(${result} "${best}" PARENT_SCOPE)
endfunction()

set(violations 0)
foreach(folder IN LISTS folders)
  file(GLOB_RECURSE sources RELATIVE ${SOURCE_DIR}
       ${SOURCE_DIR}/${folder}/*.h ${SOURCE_DIR}/${folder}/*.cpp)
  foreach(source IN LISTS sources)
    owner_of(${source} source_owner)
    if(NOT source_owner STREQUAL folder)
      continue()  # a sub-folder library checks its own files
    endif()
    file(STRINGS ${SOURCE_DIR}/${source} includes REGEX "^#include \"[^\"]+\"")
    foreach(include IN LISTS includes)
      string(REGEX REPLACE "^#include \"([^\"]+)\".*" "\\1" header "${include}")
      if(header IN_LIST barred_${folder})
        message("${source}: includes ${header}, which ${folder}/ must not use (see cmake/GameLayers.cmake)")
        math(EXPR violations "${violations} + 1")
        continue()
      endif()
      owner_of(${header} header_owner)
      if(header_owner STREQUAL "" OR header_owner IN_LIST allowed_${folder})
        continue()
      endif()
      message("${source}: includes ${header}, of ${header_owner}/, which is above ${folder}/")
      math(EXPR violations "${violations} + 1")
    endforeach()
  endforeach()
endforeach()

if(violations GREATER 0)
  message(FATAL_ERROR "${violations} include(s) break the layers (see the README's layer order)")
endif()
list(LENGTH folders count)
message("layers: the includes of ${count} game folders point down")
