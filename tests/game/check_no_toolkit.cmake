# Fails when a source file under any of FOLDERS has a line that matches PATTERN (a regular
# expression); lists every such line. Used to keep toolkit headers out of a core:
#   cmake "-DFOLDERS=<dir>;<dir>" "-DPATTERN=^[ \t]*#[ \t]*include[ \t]*[<\"]Q" -P check_no_toolkit.cmake
if(NOT FOLDERS OR NOT DEFINED PATTERN OR PATTERN STREQUAL "")
  message(FATAL_ERROR "usage: cmake -DFOLDERS=<dir>[;<dir>...] -DPATTERN=<regex> -P ${CMAKE_CURRENT_LIST_FILE}")
endif()

set(found "")
set(checked 0)
foreach(folder IN LISTS FOLDERS)
  if(NOT IS_DIRECTORY "${folder}")
    message(FATAL_ERROR "not a folder: ${folder}")
  endif()
  file(GLOB_RECURSE files LIST_DIRECTORIES false
       "${folder}/*.h" "${folder}/*.hpp" "${folder}/*.cpp" "${folder}/*.cc" "${folder}/*.inl")
  foreach(file IN LISTS files)
    math(EXPR checked "${checked} + 1")
    file(STRINGS "${file}" lines REGEX "${PATTERN}")
    foreach(line IN LISTS lines)
      string(APPEND found "  ${file}: ${line}\n")
    endforeach()
  endforeach()
endforeach()

if(checked EQUAL 0)
  message(FATAL_ERROR "no source files under: ${FOLDERS}")
endif()
if(NOT found STREQUAL "")
  message(FATAL_ERROR "lines matching \"${PATTERN}\":\n${found}")
endif()
message(STATUS "${checked} files, none matching \"${PATTERN}\"")
