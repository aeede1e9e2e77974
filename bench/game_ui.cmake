# game_ui_bench: painting the game's window. karuvo_startup.sh compares Karuvo's start-up with
# minimal_qt_window's.
add_executable(game_ui_bench game_ui/paint_bench.cpp)
target_link_libraries(game_ui_bench PRIVATE game_ui benchmark::benchmark)
