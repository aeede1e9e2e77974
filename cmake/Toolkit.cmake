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

# A test named NAME that fails when a file of the core TARGETS includes a Qt header. The files are
# taken from the targets themselves when the build is generated: their sources, the headers in the
# folders of those sources, and every header of the project they include, however deep. A new
# folder or a file in the root of the core is checked without anyone listing it here.
function(add_no_toolkit_test name)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "" "TARGETS")
  set(listing "${CMAKE_CURRENT_BINARY_DIR}/${name}.cmake")
  set(content "")
  foreach(target IN LISTS arg_TARGETS)
    string(APPEND content
           "core_target(${target}\n"
           "  [==[$<TARGET_PROPERTY:${target},SOURCE_DIR>]==]\n"
           "  [==[$<TARGET_PROPERTY:${target},SOURCES>]==]\n"
           "  [==[$<TARGET_PROPERTY:${target},INCLUDE_DIRECTORIES>]==])\n")
  endforeach()
  file(GENERATE OUTPUT "${listing}" CONTENT "${content}")
  add_test(NAME ${name}
           COMMAND ${CMAKE_COMMAND} "-DLISTING=${listing}"
                   -P ${PROJECT_SOURCE_DIR}/cmake/check_no_toolkit.cmake)
endfunction()
