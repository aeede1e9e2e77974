# p6's files on Linux: script names decoded by Qt, bytes copied the POSIX way.
add_library(installer_local_files STATIC ui/qt/LocalFiles.cpp)
target_link_libraries(installer_local_files PUBLIC installer_core installer_posix_files Qt6::Core)
enable_warnings(installer_local_files)

# The Qt backend: the real window behind the seam.
add_library(installer_qt STATIC
  ui/qt/ControlWidgets.cpp
  ui/qt/FormWidget.cpp
  ui/qt/InputDeferral.cpp
  ui/qt/QtWindow.cpp
  ui/qt/StopSources.cpp
  ui/qt/WindowManagerCorrection.cpp
  ui/qt/Windows1250.cpp
)
# The window manager's reports on X11 are read from the X server through xcb.
find_package(X11 REQUIRED)
target_link_libraries(installer_qt PUBLIC installer_core installer_local_files Qt6::Widgets
                      PRIVATE X11::xcb)
enable_warnings(installer_qt)

add_executable(installer ui/qt/main.cpp)
target_link_libraries(installer PRIVATE installer_core installer_qt installer_headless_run)
enable_warnings(installer)
# A name of its own: "installer" alone would clash on any system.
set_target_properties(installer PROPERTIES OUTPUT_NAME ${INSTALLER_PROGRAM_NAME})

# The same program with a hook for the start-up benchmark (INSTALLER_QUIT_AFTER_FIRST_PAINT, see
# ui/qt/FirstPaintQuit.h); it never installs.
if(BUILD_BENCHMARKS)
  add_executable(installer_first_paint ui/qt/main.cpp ui/qt/FirstPaintQuit.cpp)
  target_link_libraries(installer_first_paint PRIVATE installer_core installer_qt
                        installer_headless_run)
  target_compile_definitions(installer_first_paint PRIVATE INSTALLER_FIRST_PAINT_HOOK)
  enable_warnings(installer_first_paint)
endif()

install(TARGETS installer RUNTIME DESTINATION ${CMAKE_INSTALL_BINDIR} COMPONENT installer)
install(FILES res/tarvendi-installer.desktop DESTINATION ${CMAKE_INSTALL_DATADIR}/applications
        COMPONENT installer)
configure_file(res/tarvendi-installer.1 ${CMAKE_CURRENT_BINARY_DIR}/tarvendi-installer.1 @ONLY)
install_compressed(${CMAKE_CURRENT_BINARY_DIR}/tarvendi-installer.1
                   DESTINATION ${CMAKE_INSTALL_MANDIR}/man1 COMPONENT installer)
install_package_docs(installer tarvendi-installer)
# Icon, file type, highlighting, the language's manual page and the example, for the package.
include(${CMAKE_CURRENT_SOURCE_DIR}/authoring.cmake)
