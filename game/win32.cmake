enable_language(RC)

# The game's Win32 shell: frame, view, dialogs, GDI drawing, the registry store and the pictures
# from the program's resources.
add_library(game_win32 STATIC
  ui/win32/BoardAccessible.cpp
  ui/win32/BoardView.cpp
  ui/win32/Dialogs.cpp
  ui/win32/GdiDrawContext.cpp
  ui/win32/Language.cpp
  ui/win32/MainFrame.cpp
  ui/win32/PictureDecoder.cpp
  ui/win32/RegistrySettingsStore.cpp
  ui/win32/ScreenDpi.cpp
  ui/win32/SettingsDialog.cpp
  ui/win32/WideText.cpp
  ui/win32/Win32Pictures.cpp
)
target_include_directories(game_win32 PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(game_win32 PUBLIC game_core user32 gdi32 comctl32 comdlg32 advapi32 shell32
                                        oleacc oleaut32 ole32 windowscodecs)
# The About box names the version by major and minor only ("Karuvo Version 1.2").
target_compile_definitions(game_win32 PRIVATE
  KARUVO_ABOUT_VERSION="${PROJECT_VERSION_MAJOR}.${PROJECT_VERSION_MINOR}")
enable_warnings(game_win32)

# The resources' pictures are the Linux program's PNG art as it is, each also at twice its size for
# screens of more than 96 DPI, decoded by the system's imaging component when drawn; the icon is
# made from the desktop icon's art when building (Debian's icoutils and netpbm), so the art has
# one source.
set(karuvo_resource_dir ${CMAKE_CURRENT_BINARY_DIR}/win32-resources)
set(karuvo_picture_dir ${CMAKE_CURRENT_SOURCE_DIR}/res/pictures)
set(karuvo_pictures "")
foreach(name IN ITEMS 131-faces 133-back 138-computer 139-no-computer 143-one-star 144-two-stars
                      145-three-stars)
  list(APPEND karuvo_pictures ${karuvo_picture_dir}/${name}.png ${karuvo_picture_dir}/${name}@2x.png)
endforeach()
# The tests compare what the program decodes with these files.
set(karuvo_pictures ${karuvo_pictures} PARENT_SCOPE)
find_program(ICOTOOL icotool REQUIRED)
set(karuvo_resource_files "")
set(karuvo_icon ${karuvo_resource_dir}/karuvo.ico)
# The desktop icon's sizes, and 20 and 40 pixels made from the largest for 125 % and 250 %; the
# large ones stored as PNG, as Windows reads them, the small ones as bitmaps.
set(karuvo_icon_art ${CMAKE_CURRENT_SOURCE_DIR}/res/icons)
set(karuvo_icon_images "")
foreach(size IN ITEMS 20 40)
  set(image ${karuvo_resource_dir}/karuvo-${size}.png)
  add_custom_command(OUTPUT ${image}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${karuvo_resource_dir}
    COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/res/scaled_icon.sh ${karuvo_icon_art}/karuvo-256.png
            ${size} ${image}
    DEPENDS ${karuvo_icon_art}/karuvo-256.png ${CMAKE_CURRENT_SOURCE_DIR}/res/scaled_icon.sh
    COMMENT "Icon image karuvo-${size}.png"
    VERBATIM)
  list(APPEND karuvo_icon_images ${image})
endforeach()
foreach(size IN ITEMS 16 24 32 48)
  list(APPEND karuvo_icon_images ${karuvo_icon_art}/karuvo-${size}.png)
endforeach()
add_custom_command(OUTPUT ${karuvo_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${karuvo_resource_dir}
  COMMAND ${ICOTOOL} --create -o ${karuvo_icon} ${karuvo_icon_images}
          --raw=${karuvo_icon_art}/karuvo-64.png --raw=${karuvo_icon_art}/karuvo-256.png
  DEPENDS ${karuvo_icon_images} ${karuvo_icon_art}/karuvo-64.png
          ${karuvo_icon_art}/karuvo-256.png
  COMMENT "Windows icon karuvo.ico"
  VERBATIM)
list(APPEND karuvo_resource_files ${karuvo_icon})

# The texts in English come from the Linux build's translation, the one catalogue of both builds:
# the Czech resources with each text translated, and the table for the texts the game makes.
set(karuvo_catalogue ${CMAKE_CURRENT_SOURCE_DIR}/res/i18n/karuvo_en.ts)
set(karuvo_english_rc ${karuvo_resource_dir}/KaruvoTexts.en.rc)
set(karuvo_english_table ${karuvo_resource_dir}/catalogue_en.inc)
add_custom_command(OUTPUT ${karuvo_english_rc} ${karuvo_english_table}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${karuvo_resource_dir}
  COMMAND ${CMAKE_COMMAND} -DCATALOGUE=${karuvo_catalogue}
          -DTEMPLATE=${CMAKE_CURRENT_SOURCE_DIR}/ui/win32/KaruvoTexts.rc
          "-DLANGUAGE=LANG_ENGLISH, SUBLANG_NEUTRAL"
          -DRC_OUT=${karuvo_english_rc} -DTABLE_OUT=${karuvo_english_table} -DTABLE_CONTEXT=Game
          -P ${CMAKE_CURRENT_SOURCE_DIR}/res/i18n/windows_texts.cmake
  DEPENDS ${karuvo_catalogue} ${CMAKE_CURRENT_SOURCE_DIR}/ui/win32/KaruvoTexts.rc
          ${CMAKE_CURRENT_SOURCE_DIR}/res/i18n/windows_texts.cmake
  COMMENT "Karuvo.exe's English texts from karuvo_en.ts"
  VERBATIM)
list(APPEND karuvo_resource_files ${karuvo_english_rc} ${karuvo_english_table})
add_custom_target(karuvo_win32_resources DEPENDS ${karuvo_resource_files})
add_dependencies(game_win32 karuvo_win32_resources)
target_include_directories(game_win32 PRIVATE ${karuvo_resource_dir})

# The resources, compiled once for Karuvo.exe and the tests that open its windows.
add_library(karuvo_win32_rc OBJECT ui/win32/Karuvo.rc)
target_include_directories(karuvo_win32_rc PRIVATE ${karuvo_resource_dir} ${karuvo_picture_dir}
                                                   ${CMAKE_CURRENT_SOURCE_DIR}/ui/win32)
add_dependencies(karuvo_win32_rc karuvo_win32_resources)
set_source_files_properties(ui/win32/Karuvo.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/win32/Karuvo.manifest;${CMAKE_CURRENT_SOURCE_DIR}/ui/win32/KaruvoTexts.rc;${CMAKE_CURRENT_SOURCE_DIR}/ui/win32/resource.h;${karuvo_resource_files};${karuvo_pictures}"
  COMPILE_DEFINITIONS "VERSION_MAJOR=${PROJECT_VERSION_MAJOR};VERSION_MINOR=${PROJECT_VERSION_MINOR};VERSION_PATCH=${PROJECT_VERSION_PATCH};VERSION_TEXT=${PROJECT_VERSION}")

# Karuvo.exe: a GUI program with a wide entry point, statically linked (see the toolchain
# files) so that it needs no DLL beyond those of Windows itself.
add_executable(Karuvo WIN32 ui/win32/main.cpp $<TARGET_OBJECTS:karuvo_win32_rc>)
target_link_libraries(Karuvo PRIVATE game_win32)
target_link_options(Karuvo PRIVATE -municode)
enable_warnings(Karuvo)
install(TARGETS Karuvo RUNTIME DESTINATION bin)
