# The recording window: the memory window that --headless runs, with what tests, benchmarks and
# the fuzzer look at beside it (every call written down, the boxes shown, hooks, pictures by name).
add_library(installer_recording STATIC ${CMAKE_CURRENT_LIST_DIR}/RecordingPlatform.cpp)
target_include_directories(installer_recording PUBLIC ${CMAKE_CURRENT_LIST_DIR})
target_link_libraries(installer_recording PUBLIC installer_memory_window)
enable_warnings(installer_recording)
set_target_properties(installer_recording PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
require_standard_library_only(installer_recording ALLOWED installer_memory_window installer_core)
