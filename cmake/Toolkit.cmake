# The cores are plain C++20: they link nothing but the standard library (and each other), and a
# test fails when one of their sources includes a toolkit header.

# Fails the configure when `target` links anything but the targets named in ALLOWED.
function(require_standard_library_only target)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "ALLOWED")
  get_target_property(linked ${target} LINK_LIBRARIES)
  if(NOT linked)
    return()
  endif()
  foreach(library IN LISTS linked)
    if(NOT library IN_LIST arg_ALLOWED)
      message(FATAL_ERROR "${target} is a core library and must link only the standard library, "
                          "but links ${library}")
    endif()
  endforeach()
endfunction()

# A test named NAME that fails when a file under FOLDERS includes a Qt header.
function(add_no_toolkit_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "FOLDERS")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} "-DFOLDERS=${arg_FOLDERS}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_no_toolkit.cmake)
endfunction()
