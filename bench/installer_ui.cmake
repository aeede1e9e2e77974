# installer_ui_bench: the real window (click latency, picture repaints). installer_startup.sh
# compares the installer's start-up with minimal_qt_window's.
add_executable(installer_ui_bench installer_ui/window_bench.cpp)
target_link_libraries(installer_ui_bench PRIVATE installer_qt Qt6::Test benchmark::benchmark)
enable_warnings(installer_ui_bench)
