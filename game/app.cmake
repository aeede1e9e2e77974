# game_ui: the game's windows over Qt Widgets (drawing, dialogs, frame, application) with the
# built-in pictures embedded; and the Karuvo program with its desktop integration.
add_library(game_ui STATIC
  ui/qt/AboutDialog.cpp
  ui/qt/App.cpp
  ui/qt/BoardAccessible.cpp
  ui/qt/BoardWidget.cpp
  ui/qt/Contrast.cpp
  ui/qt/DeferredIconStyle.cpp
  ui/qt/DialogLayout.cpp
  ui/qt/DialogUnits.cpp
  ui/qt/Language.cpp
  ui/qt/LockKeys.cpp
  ui/qt/MainWindow.cpp
  ui/qt/ModalRunner.cpp
  ui/qt/PictureButton.cpp
  ui/qt/QtDrawContext.cpp
  ui/qt/QtPictures.cpp
  ui/qt/QtSettingsStore.cpp
  ui/qt/ResultDialog.cpp
  ui/qt/SettingsDialog.cpp
  ui/qt/SpokenNote.cpp
  ui/qt/UpDownControl.cpp
  ui/qt/Zoom.cpp
)
target_include_directories(game_ui PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(game_ui PUBLIC game_core Qt6::Core Qt6::Gui Qt6::Widgets)
# --version gives the project's version, as the packages and the manual page do; the About box
# names it by major and minor only ("Karuvo Version 1.2").
target_compile_definitions(game_ui PUBLIC
  KARUVO_VERSION="${PROJECT_VERSION}"
  KARUVO_ABOUT_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
enable_warnings(game_ui)
# Each picture is addressed as :/karuvo/<resource number> (the icon as 128-32 and 128-16), and
# its art for a device pixel ratio of 2 as :/karuvo/<resource number>@2x.
set(karuvo_pictures
  128-16 res/pictures/128-icon-16.png
  128-32 res/pictures/128-icon-32.png
  131 res/pictures/131-faces.png
  133 res/pictures/133-back.png
  138 res/pictures/138-computer.png
  139 res/pictures/139-no-computer.png
  143 res/pictures/143-one-star.png
  144 res/pictures/144-two-stars.png
  145 res/pictures/145-three-stars.png
  131@2x res/pictures/131-faces@2x.png
  133@2x res/pictures/133-back@2x.png
  138@2x res/pictures/138-computer@2x.png
  139@2x res/pictures/139-no-computer@2x.png
  143@2x res/pictures/143-one-star@2x.png
  144@2x res/pictures/144-two-stars@2x.png
  145@2x res/pictures/145-three-stars@2x.png)
set(karuvo_picture_files "")
while(karuvo_pictures)
  list(POP_FRONT karuvo_pictures alias file)
  set_source_files_properties(${file} PROPERTIES QT_RESOURCE_ALIAS ${alias})
  list(APPEND karuvo_picture_files ${file})
endwhile()
qt_add_resources(game_ui karuvo_pictures PREFIX /karuvo FILES ${karuvo_picture_files})

# The texts are written in Czech; English comes from res/i18n/karuvo_en.ts, compiled by lrelease
# into :/i18n/karuvo_en.qm. After changing a text, refresh the .ts file with
#   cmake --build <build> --target update_translations
# and translate what it marks unfinished.
find_package(Qt6 REQUIRED COMPONENTS LinguistTools)
qt_add_translations(game_ui
  TS_FILES res/i18n/karuvo_en.ts
  RESOURCE_PREFIX /i18n
  LUPDATE_OPTIONS -source-language cs -target-language en -locations none)

# The lock-key panes of the status bar read the keyboard's lights through X11's keyboard
# extension where it is there to build against; without it they stay blank.
find_package(X11 QUIET)
if(X11_FOUND AND X11_Xkb_FOUND)
  target_compile_definitions(game_ui PRIVATE KARUVO_HAVE_XKB)
  target_link_libraries(game_ui PRIVATE X11::X11)
endif()

# The program that ships, and the same program driven from outside by environment variables
# (KARUVO_REPLAY, KARUVO_QUIT_AFTER_FIRST_PAINT) for the end-to-end tests and the start-up
# benchmark. The hooks can write pictures anywhere, so they never ship.
add_executable(Karuvo ui/qt/main.cpp)
target_link_libraries(Karuvo PRIVATE game_ui)
set_target_properties(Karuvo PROPERTIES OUTPUT_NAME karuvo)
enable_warnings(Karuvo)

if(BUILD_TESTING OR BUILD_BENCHMARKS)
  add_library(game_replay_hooks STATIC ui/qt/ReplayHooks.cpp)
  target_link_libraries(game_replay_hooks PUBLIC game_ui)
  enable_warnings(game_replay_hooks)
  add_executable(karuvo_driven ui/qt/main.cpp)
  target_link_libraries(karuvo_driven PRIVATE game_replay_hooks)
  target_compile_definitions(karuvo_driven PRIVATE KARUVO_REPLAY_HOOKS)
  enable_warnings(karuvo_driven)
endif()

# Installed as the system expects a game: lower-case, under games/ on a /usr system, with its
# desktop entry, icons at every usual size, the software centre's description and a manual page.
install(TARGETS Karuvo RUNTIME DESTINATION ${GAMES_BINDIR} COMPONENT game)
# The full path: /usr/games is not on every user's search path.
set(KARUVO_INSTALLED_PROGRAM ${CMAKE_INSTALL_PREFIX}/${GAMES_BINDIR}/karuvo)
configure_file(res/karuvo.desktop ${CMAKE_CURRENT_BINARY_DIR}/karuvo.desktop @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/karuvo.desktop
        DESTINATION ${CMAKE_INSTALL_DATADIR}/applications COMPONENT game)
configure_file(res/invalid.tarvendi.karuvo.metainfo.xml ${CMAKE_CURRENT_BINARY_DIR}/invalid.tarvendi.karuvo.metainfo.xml @ONLY)
install(FILES ${CMAKE_CURRENT_BINARY_DIR}/invalid.tarvendi.karuvo.metainfo.xml
        DESTINATION ${CMAKE_INSTALL_DATADIR}/metainfo COMPONENT game)
foreach(size 16 24 32 48 64 128 256)
  install(FILES res/icons/karuvo-${size}.png
          DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/${size}x${size}/apps
          RENAME karuvo.png COMPONENT game)
endforeach()
install(FILES res/icons/karuvo.svg DESTINATION ${CMAKE_INSTALL_DATADIR}/icons/hicolor/scalable/apps
        COMPONENT game)
configure_file(res/karuvo.6 ${CMAKE_CURRENT_BINARY_DIR}/karuvo.6 @ONLY)
install_compressed(${CMAKE_CURRENT_BINARY_DIR}/karuvo.6
                   DESTINATION ${CMAKE_INSTALL_MANDIR}/man6 COMPONENT game)
install_package_docs(game karuvo)

# The pictures and icons are drawn by our own generator and committed; rebuild them after changing
# it with   cmake --build <build> --target karuvo_pictures_regenerate
# (the scalable icon needs Qt's SVG module, Debian's qt6-svg-dev).
find_package(Qt6 QUIET COMPONENTS Svg)
if(TARGET Qt6::Svg)
  add_executable(karuvo_make_pictures EXCLUDE_FROM_ALL res/make_pictures.cpp)
  target_link_libraries(karuvo_make_pictures PRIVATE Qt6::Gui Qt6::Svg)
  target_include_directories(karuvo_make_pictures PRIVATE ${PROJECT_SOURCE_DIR}/packaging)
  enable_warnings(karuvo_make_pictures)
  add_custom_target(karuvo_pictures_regenerate
    COMMAND ${CMAKE_COMMAND} -E env QT_QPA_PLATFORM=offscreen
            $<TARGET_FILE:karuvo_make_pictures> ${CMAKE_CURRENT_SOURCE_DIR}/res/pictures
            ${CMAKE_CURRENT_SOURCE_DIR}/res/icons
    DEPENDS karuvo_make_pictures
    COMMENT "Drawing the built-in pictures and the icons into game/res"
    VERBATIM)
endif()
