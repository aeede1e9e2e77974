# A minimal Qt Widgets program that the start-up benchmarks compare the real programs against.
add_executable(minimal_qt_window common/minimal_window.cpp)
target_link_libraries(minimal_qt_window PRIVATE Qt6::Widgets)
enable_warnings(minimal_qt_window)
