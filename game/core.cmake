# The game's logic in C++20 and its standard library alone: no toolkit header, no toolkit library.
add_library(game_core STATIC
  board/Board.cpp
  play/ComputerPlayer.cpp
  play/FrameFit.cpp
  play/Game.cpp
  play/SettingsRules.cpp
  play/TimeSeededRandom.cpp
)
target_include_directories(game_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
enable_warnings(game_core)
# Plain C++: nothing for Qt's code generators to look at.
set_target_properties(game_core PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
require_standard_library_only(game_core)
