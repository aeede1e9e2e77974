enable_language(RC)

# p6's files on Windows: script names turned into UTF-16 by the core's Windows-1250 table.
add_library(installer_win32_files STATIC
  files/Win32Files.cpp
)
target_link_libraries(installer_win32_files PUBLIC installer_core)
enable_warnings(installer_win32_files)

# The Win32 backend: the real window behind the seam, with native controls and message boxes.
add_library(installer_win32 STATIC ui/win32/Win32Window.cpp ui/win32/ScreenDpi.cpp
                            ui/win32/ControlNames.cpp)
target_link_libraries(installer_win32 PUBLIC installer_core installer_win32_files user32 gdi32 comctl32
                                             oleacc oleaut32)
enable_warnings(installer_win32)

# installer.exe: a GUI program (no console) with a wide entry point, statically linked (see the
# toolchain files) so that it needs no DLL beyond those of Windows itself.
add_executable(installer WIN32 ui/win32/main.cpp ui/win32/StandardStreams.cpp ui/win32/ConsoleEvents.cpp
                         ui/win32/installer.rc)
target_link_libraries(installer PRIVATE installer_win32 installer_headless_run shell32)
# The link map tells what each object brings into the file (bench/installer_exe_size.sh).
target_link_options(installer PRIVATE -municode
                    "-Wl,-Map=$<TARGET_FILE_DIR:installer>/installer.map")
# The program icon: the Linux build's art at every size it has (Debian's icoutils), the large
# ones stored as PNG, as Windows reads them.
find_program(ICOTOOL icotool REQUIRED)
set(installer_icon_dir ${CMAKE_CURRENT_BINARY_DIR}/win32-resources)
set(installer_icon ${installer_icon_dir}/installer.ico)
set(installer_icon_art ${CMAKE_CURRENT_SOURCE_DIR}/res/icons/tarvendi-installer)
add_custom_command(OUTPUT ${installer_icon}
  COMMAND ${CMAKE_COMMAND} -E make_directory ${installer_icon_dir}
  COMMAND ${ICOTOOL} --create -o ${installer_icon} ${installer_icon_art}-16.png
          ${installer_icon_art}-24.png ${installer_icon_art}-32.png ${installer_icon_art}-48.png
          --raw=${installer_icon_art}-64.png --raw=${installer_icon_art}-128.png
          --raw=${installer_icon_art}-256.png
  DEPENDS ${installer_icon_art}-16.png ${installer_icon_art}-24.png ${installer_icon_art}-32.png
          ${installer_icon_art}-48.png ${installer_icon_art}-64.png ${installer_icon_art}-128.png
          ${installer_icon_art}-256.png
  COMMENT "Windows icon installer.ico"
  VERBATIM)
add_custom_target(installer_win32_icon DEPENDS ${installer_icon})
add_dependencies(installer installer_win32_icon)
target_include_directories(installer PRIVATE ${installer_icon_dir})
set_source_files_properties(ui/win32/installer.rc PROPERTIES
  OBJECT_DEPENDS "${CMAKE_CURRENT_SOURCE_DIR}/ui/win32/installer.manifest;${installer_icon}"
  COMPILE_DEFINITIONS "VERSION_MAJOR=${PROJECT_VERSION_MAJOR};VERSION_MINOR=${PROJECT_VERSION_MINOR};VERSION_PATCH=${PROJECT_VERSION_PATCH};VERSION_TEXT=${PROJECT_VERSION}")
enable_warnings(installer)
install(TARGETS installer RUNTIME DESTINATION bin)
