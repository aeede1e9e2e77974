# The interpreter, toolkit-free (QtCore only, for Windows-1250 file names).
add_library(installer_core STATIC
  script/ScriptText.cpp
  script/Cursor.cpp
  script/RunScript.cpp
  args/Fields.cpp
  vars/Variables.cpp
  commands/Flow.cpp
  commands/Data.cpp
  commands/Files.cpp
  commands/FileCopy.cpp
  commands/LocalFileName.cpp
  commands/Window.cpp
  commands/Controls.cpp
  ui/ComponentNames.cpp
)
target_include_directories(installer_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(installer_core PUBLIC Qt6::Core)

# The in-memory window for tests and fuzzing: records calls, answers boxes, ticks on demand.
add_library(installer_recording STATIC ui/recording/RecordingPlatform.cpp)
target_link_libraries(installer_recording PUBLIC installer_core)
