# The compiler and linker flags Debian builds its packages with (stack protector, fortified C
# library calls, read-only relocations bound at start, ...), as dpkg-buildflags gives them. The
# builds that become packages use them: a package built without them is one a distribution would
# have to rebuild. DEB_BUILD_MAINT_OPTIONS from the environment is honoured; unset, all hardening
# is asked for, as a package's rules file would.
option(USE_DEBIAN_BUILD_FLAGS "Compile and link with the flags dpkg-buildflags gives" OFF)

function(debian_build_flag name out)
  set(options "$ENV{DEB_BUILD_MAINT_OPTIONS}")
  if(options STREQUAL "")
    set(options "hardening=+all")
  endif()
  # Run from the source folder, whose path the flags map away from the debug information.
  execute_process(
    COMMAND ${CMAKE_COMMAND} -E env "DEB_BUILD_MAINT_OPTIONS=${options}"
            ${DPKG_BUILDFLAGS} --get ${name}
    WORKING_DIRECTORY ${PROJECT_SOURCE_DIR}
    OUTPUT_VARIABLE flags
    OUTPUT_STRIP_TRAILING_WHITESPACE
    COMMAND_ERROR_IS_FATAL ANY)
  set(${out} "${flags}" PARENT_SCOPE)
endfunction()

if(USE_DEBIAN_BUILD_FLAGS AND NOT WIN32)
  find_program(DPKG_BUILDFLAGS dpkg-buildflags REQUIRED)
  debian_build_flag(CPPFLAGS debian_cppflags)
  debian_build_flag(CXXFLAGS debian_cxxflags)
  debian_build_flag(LDFLAGS debian_ldflags)
  # Before the build type's own flags on the command line, so that its optimisation level wins.
  string(APPEND CMAKE_CXX_FLAGS " ${debian_cppflags} ${debian_cxxflags}")
  string(APPEND CMAKE_EXE_LINKER_FLAGS " ${debian_ldflags}")
  string(APPEND CMAKE_SHARED_LINKER_FLAGS " ${debian_ldflags}")
  string(APPEND CMAKE_MODULE_LINKER_FLAGS " ${debian_ldflags}")
  message(STATUS "Debian build flags: ${debian_cppflags} ${debian_cxxflags} | ${debian_ldflags}")
endif()
