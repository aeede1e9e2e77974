# The interpreter in C++20 and its standard library alone: each folder one part of it.
add_library(installer_core STATIC
  Interpreter.cpp
  RunEnd.cpp
  Diagnostics.cpp
  Trace.cpp
  CommandLine.cpp
  RunLog.cpp
  TextSink.cpp
  text/CodePage1250.cpp
  script/ScriptText.cpp
  script/Cursor.cpp
  args/ArgumentReader.cpp
  vars/Variables.cpp
  window/ComponentNames.cpp
  window/ScriptControls.cpp
  window/ScriptPicture.cpp
  window/EventDelivery.cpp
  commands/WindowCommands.cpp
  commands/DataCommands.cpp
  commands/FlowCommands.cpp
  commands/ControlCommands.cpp
  commands/FileCommands.cpp
  commands/CommandTable.cpp
  files/CopyJournal.cpp
  files/ScriptFiles.cpp
  files/CopyPlan.cpp
  check/NameTable.cpp
  check/ScriptWalk.cpp
  check/ChainGraph.cpp
  check/RunMemo.cpp
  check/Answers.cpp
  check/FindingLog.cpp
  check/LabelLines.cpp
  check/Decisions.cpp
  check/ScriptCheck.cpp
  check/CheckFile.cpp
)
# What the core asks of the system's files: std::filesystem, or on Windows the wide API, whose
# calls keep the library's path and locale code out of installer.exe.
if(WIN32)
  target_sources(installer_core PRIVATE files/HostFilesWin32.cpp)
else()
  target_sources(installer_core PRIVATE files/HostFilesPosix.cpp)
endif()
target_include_directories(installer_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
if(WIN32)
  set(INSTALLER_PROGRAM_NAME installer)
else()
  set(INSTALLER_PROGRAM_NAME tarvendi-installer)
endif()
set_source_files_properties(CommandLine.cpp PROPERTIES COMPILE_DEFINITIONS
  "INSTALLER_VERSION=\"${PROJECT_VERSION}\";INSTALLER_PROGRAM_NAME=\"${INSTALLER_PROGRAM_NAME}\"")
enable_warnings(installer_core)
# Plain C++: nothing for Qt's code generators to look at.
set_target_properties(installer_core PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
require_standard_library_only(installer_core)

# Copying files on POSIX systems (no names, no toolkit: paths in, bytes out).
if(NOT WIN32)
  add_library(installer_posix_files STATIC files/PosixFileCopy.cpp files/PendingCopy.cpp)
  target_include_directories(installer_posix_files PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
  enable_warnings(installer_posix_files)
  set_target_properties(installer_posix_files PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
  require_standard_library_only(installer_posix_files)
endif()

# The memory window: the window's and the controls' state with nothing on a screen, for --headless
# (and, under tests/, the recording window that tests and the fuzzer use).
add_library(installer_memory_window STATIC
  ui/memory/MemoryWindow.cpp
  ui/memory/PictureFiles.cpp
)
target_link_libraries(installer_memory_window PUBLIC installer_core)
enable_warnings(installer_memory_window)
set_target_properties(installer_memory_window PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
require_standard_library_only(installer_memory_window ALLOWED installer_core)

# The run with no window (--headless): the interpreter on the memory window, its boxes on
# standard error, its waits answered from the command line. Both programs link it.
add_library(installer_headless_run STATIC ui/headless/HeadlessRun.cpp ui/headless/DryRun.cpp)
target_link_libraries(installer_headless_run PUBLIC installer_memory_window)
enable_warnings(installer_headless_run)
set_target_properties(installer_headless_run PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)
require_standard_library_only(installer_headless_run ALLOWED installer_memory_window)
