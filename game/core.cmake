add_library(game_core STATIC
  board/CBoard.cpp
  play/CKaruvoView.cpp
  play/QtSettingsStore.cpp
  play/TimeSeededRandom.cpp
)
target_include_directories(game_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(game_core PUBLIC Qt6::Core Qt6::Gui)
