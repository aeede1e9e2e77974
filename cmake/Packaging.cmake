# Debian packages of both programs, one each, made by CPack from the installed files
# (scripts/package). Dependencies come from the binaries themselves (dpkg-shlibdeps).
set(CPACK_GENERATOR DEB)
set(CPACK_PACKAGE_NAME tarvendi)
set(CPACK_PACKAGE_VENDOR "Tarvendi")
set(CPACK_PACKAGE_CONTACT "Tarvendi developers <developers@tarvendi.invalid>")
set(CPACK_PACKAGE_VERSION ${PROJECT_VERSION})
set(CPACK_RESOURCE_FILE_LICENSE ${PROJECT_SOURCE_DIR}/LICENSE)
set(CPACK_STRIP_FILES ON)
set(CPACK_PACKAGING_INSTALL_PREFIX ${CMAKE_INSTALL_PREFIX})

set(CPACK_DEB_COMPONENT_INSTALL ON)
set(CPACK_COMPONENTS_ALL installer game)
set(CPACK_DEBIAN_FILE_NAME DEB-DEFAULT)
set(CPACK_DEBIAN_PACKAGE_SHLIBDEPS ON)
set(CPACK_DEBIAN_PACKAGE_RELEASE 1)

set(CPACK_DEBIAN_INSTALLER_PACKAGE_NAME tarvendi-installer)
set(CPACK_DEBIAN_INSTALLER_PACKAGE_SECTION admin)
set(CPACK_DEBIAN_INSTALLER_DESCRIPTION [[script-driven installer
Reads install.ini from the current directory and runs its compact
language of one-letter commands: it sizes its window, shows a picture,
creates buttons and edit boxes, waits for clicks, keeps variables,
branches and copies files.]])

set(CPACK_DEBIAN_GAME_PACKAGE_NAME karuvo)
# Qt's own texts (context menus, standard buttons) in Czech, which the game loads from the system.
set(CPACK_DEBIAN_GAME_PACKAGE_DEPENDS qt6-translations-l10n)
set(CPACK_DEBIAN_GAME_PACKAGE_SECTION games)
set(CPACK_DEBIAN_GAME_DESCRIPTION [[memory card game for two players
Sixty-four cards, thirty-two pairs, face down on an 8 by 8 board: turn
two cards, keep a pair, or pass the turn. Play against a friend at one
screen or against the computer at one of three levels.]])

include(CPack)
