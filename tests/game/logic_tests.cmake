# The game's logic on the recording seam: no toolkit, no display.
add_executable(game_logic_tests
  logic/main.cpp
  logic/board_tests.cpp
  logic/turn_flow_tests.cpp
  logic/computer_tests.cpp
  logic/drawing_tests.cpp
  logic/settings_tests.cpp
)
target_link_libraries(game_logic_tests PRIVATE game_core GTest::gtest)
# Prefixed so that ctest -R game picks them out beside the installer's.
gtest_discover_tests(game_logic_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX game_logic.)

# The logic stays free of the toolkit: no file of its folders includes a Qt header.
add_test(NAME game_core_uses_no_toolkit
         COMMAND ${CMAKE_COMMAND}
                 "-DFOLDERS=${PROJECT_SOURCE_DIR}/game/board;${PROJECT_SOURCE_DIR}/game/play"
                 "-DPATTERN=^[ \t]*#[ \t]*include[ \t]*[<\"]Q"
                 -P ${CMAKE_CURRENT_SOURCE_DIR}/check_no_toolkit.cmake)
