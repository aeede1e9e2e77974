# installer_ui_bench: the real window (click latency, picture repaints). installer_startup.sh
# compares the installer's start-up with minimal_qt_window's.
add_executable(installer_ui_bench installer_ui/window_bench.cpp)
target_link_libraries(installer_ui_bench PRIVATE installer_qt Qt6::Test benchmark::benchmark)
enable_warnings(installer_ui_bench)

# close_window: the close request a window manager sends when the user clicks the close box, for
# installer_close_during_copy.sh.
find_package(X11 QUIET)
if(TARGET X11::X11)
  add_executable(close_window common/close_window.cpp
    ${PROJECT_SOURCE_DIR}/tests/support/x11/X11Windows.cpp)
  target_include_directories(close_window PRIVATE ${PROJECT_SOURCE_DIR}/tests/support)
  target_link_libraries(close_window PRIVATE X11::X11)
  enable_warnings(close_window)
endif()
