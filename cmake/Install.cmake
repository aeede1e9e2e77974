# Installing in the places the system looks: games under games/ when the prefix is /usr (as
# Debian does), compressed manual pages and changelogs, a copyright file for each package.

if(CMAKE_INSTALL_PREFIX STREQUAL "/usr")
  set(GAMES_BINDIR games)
else()
  set(GAMES_BINDIR ${CMAKE_INSTALL_BINDIR})
endif()

# install_compressed(<file> DESTINATION <dir> COMPONENT <component> [RENAME <name>])
# Installs <file> compressed with gzip (no time stamp, so the packages are reproducible).
function(install_compressed file)
  cmake_parse_arguments(PARSE_ARGV 1 arg "" "DESTINATION;COMPONENT;RENAME" "")
  get_filename_component(name ${file} NAME)
  if(arg_RENAME)
    set(name ${arg_RENAME})
  endif()
  set(compressed ${CMAKE_CURRENT_BINARY_DIR}/compressed/${arg_COMPONENT}/${name}.gz)
  add_custom_command(OUTPUT ${compressed}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${CMAKE_CURRENT_BINARY_DIR}/compressed/${arg_COMPONENT}
    COMMAND gzip -9nc ${file} > ${compressed}
    DEPENDS ${file}
    VERBATIM)
  string(MAKE_C_IDENTIFIER "compress_${arg_COMPONENT}_${name}" target)
  add_custom_target(${target} ALL DEPENDS ${compressed})
  install(FILES ${compressed} DESTINATION ${arg_DESTINATION} COMPONENT ${arg_COMPONENT})
endfunction()

# install_package_docs(<component> <package name>): the copyright file and the changelog that
# every Debian package carries, and the package's lintian overrides (packaging/lintian/<package>)
# where lintian reports what is not so.
function(install_package_docs component package)
  set(docs ${CMAKE_INSTALL_DATADIR}/doc/${package})
  install(FILES ${PROJECT_SOURCE_DIR}/packaging/copyright DESTINATION ${docs}
          COMPONENT ${component})
  configure_file(${PROJECT_SOURCE_DIR}/packaging/changelog.in
                 ${CMAKE_CURRENT_BINARY_DIR}/${package}.changelog @ONLY)
  install_compressed(${CMAKE_CURRENT_BINARY_DIR}/${package}.changelog DESTINATION ${docs}
                     COMPONENT ${component} RENAME changelog.Debian)
  set(overrides ${PROJECT_SOURCE_DIR}/packaging/lintian/${package})
  if(EXISTS ${overrides})
    install(FILES ${overrides} DESTINATION ${CMAKE_INSTALL_DATADIR}/lintian/overrides
            COMPONENT ${component})
  endif()
endfunction()
