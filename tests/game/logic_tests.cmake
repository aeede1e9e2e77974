# The game's logic on the recording seam: no toolkit, no display.
add_executable(game_logic_tests
  logic/main.cpp
  logic/board_tests.cpp
  logic/turn_flow_tests.cpp
  logic/computer_tests.cpp
  logic/drawing_tests.cpp
  logic/settings_tests.cpp
  logic/keyboard_tests.cpp
  logic/language_and_voice_tests.cpp
  logic/frame_fit_tests.cpp
)
target_link_libraries(game_logic_tests PRIVATE game_core GTest::gtest)
enable_warnings(game_logic_tests)
if(WIN32)
  # One Wine process for the whole program: starting one per test would cost minutes.
  add_test(NAME game_logic_tests COMMAND game_logic_tests)
  set_tests_properties(game_logic_tests PROPERTIES LABELS wine)
else()
  # Prefixed so that ctest -R game picks them out beside the installer's. The logic loads no
  # toolkit plugin, so under the sanitizers it is held to leak nothing.
  gtest_discover_tests(game_logic_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX game_logic. NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1")
endif()

# The logic stays free of the toolkit: no file of the game's core includes a Qt header.
add_no_toolkit_test(game_core_uses_no_toolkit TARGETS game_core)
