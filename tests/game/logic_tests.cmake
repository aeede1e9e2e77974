add_executable(game_logic_tests
  logic/main.cpp
  logic/board_tests.cpp
  logic/turn_flow_tests.cpp
  logic/computer_tests.cpp
  logic/drawing_tests.cpp
  logic/settings_tests.cpp
)
target_link_libraries(game_logic_tests PRIVATE game_core GTest::gtest)
gtest_discover_tests(game_logic_tests DISCOVERY_MODE PRE_TEST)
