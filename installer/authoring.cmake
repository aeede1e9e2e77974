# What script authors and the desktop get besides the program: the installer's icon, the type of
# install.ini that lets a file manager open it with the installer, highlighting of the script
# language in editors, the language's manual page and the example script to start from.
foreach(size 16 24 32 48 64 128 256)
  install(FILES res/icons/tarvendi-installer-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME tarvendi-installer.png COMPONENT installer)
endforeach()
install(FILES res/icons/tarvendi-installer.svg
        DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps COMPONENT installer)
install(FILES res/mime/tarvendi-installer.xml DESTINATION ${CMAKE_INSTALL_DATADIR}/mime/packages
        COMPONENT installer)
# The folder KDE's highlighting engine searches (Kate, KWrite, KDevelop; Qt Creator reads it too).
install(FILES res/tarvendi-installer-script.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/org.kde.syntax-highlighting/syntax COMPONENT installer)
configure_file(res/install.ini.5 ${CMAKE_CURRENT_BINARY_DIR}/install.ini.5 @ONLY)
install_compressed(${CMAKE_CURRENT_BINARY_DIR}/install.ini.5
                   DESTINATION ${CMAKE_INSTALL_MANDIR}/man5 COMPONENT installer)
# The example as it runs: the script, its pictures and the files it installs.
set(example ${PROJECT_SOURCE_DIR}/examples/installer)
set(example_docs ${CMAKE_INSTALL_DATADIR}/doc/tarvendi-installer/examples)
install(FILES ${example}/install.ini DESTINATION ${example_docs} COMPONENT installer)
install(DIRECTORY ${example}/data ${example}/obrazky DESTINATION ${example_docs}
        COMPONENT installer)

# The icon is drawn by our own program and committed; draw it again after changing the program
# with   cmake --build <build> --target installer_icon_regenerate   (needs Qt's SVG module).
find_package(Qt6 QUIET COMPONENTS Svg)
if(TARGET Qt6::Svg)
  add_executable(installer_make_icon EXCLUDE_FROM_ALL res/make_icon.cpp)
  target_link_libraries(installer_make_icon PRIVATE Qt6::Gui Qt6::Svg)
  target_include_directories(installer_make_icon PRIVATE ${PROJECT_SOURCE_DIR}/packaging)
  enable_warnings(installer_make_icon)
  add_custom_target(installer_icon_regenerate
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:installer_make_icon> ${CMAKE_CURRENT_SOURCE_DIR}/res/icons
    DEPENDS installer_make_icon
    COMMENT "Drawing the installer's icon into installer/res/icons"
    VERBATIM)
endif()
