# game_ui_bench: painting the game's window. karuvo_startup.sh compares Karuvo's start-up with
# minimal_qt_window's.
add_executable(game_ui_bench game_ui/paint_bench.cpp)
target_link_libraries(game_ui_bench PRIVATE game_ui benchmark::benchmark)
enable_warnings(game_ui_bench)

# A main window with a menu, a status bar and a text: the share of start-up that any such window
# costs over minimal_qt_window (karuvo_startup.sh reports it beside the two).
add_executable(menu_window_yardstick game_ui/menu_window.cpp)
target_link_libraries(menu_window_yardstick PRIVATE Qt6::Widgets)
enable_warnings(menu_window_yardstick)
