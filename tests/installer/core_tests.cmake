# Interpreter tests on the recording window: script fixtures and unit tests of the commands, with
# p6's files as the real program on the system has them.
add_executable(installer_core_tests
  core/TestSupport.cpp
  core/script_fixture_tests.cpp
  core/cursor_tests.cpp
  core/variable_list_tests.cpp
  core/run_loop_tests.cpp
  core/event_delivery_tests.cpp
  core/window_commands_tests.cpp
  core/control_commands_tests.cpp
  core/file_copy_tests.cpp
  core/diagnostics_tests.cpp
  core/check_tests.cpp
  core/CheckOracle.cpp
  core/check_oracle_tests.cpp
  core/code_page1250_tests.cpp
  core/observation_tests.cpp
  core/command_line_tests.cpp
  core/headless_run_tests.cpp
  core/host_files_tests.cpp
  core/copy_plan_tests.cpp
)
enable_warnings(installer_core_tests)

if(WIN32)
  target_sources(installer_core_tests PRIVATE core/file_copy_win32_tests.cpp core/SystemCodePageWin32.cpp)
  target_link_libraries(installer_core_tests PRIVATE
    installer_differential installer_headless_run installer_win32_files GTest::gtest_main)
  # Wine sees this machine's files on drive Z:.
  target_compile_definitions(installer_core_tests PRIVATE
    INSTALLER_FIXTURES="Z:${CMAKE_CURRENT_SOURCE_DIR}/core/fixtures"
    INSTALLER_SOURCE_DIR="Z:${PROJECT_SOURCE_DIR}")
  # One Wine process for the whole program: starting one per test would cost minutes.
  add_test(NAME installer_core_tests COMMAND installer_core_tests)
  set_tests_properties(installer_core_tests PROPERTIES LABELS wine)
else()
  target_sources(installer_core_tests PRIVATE core/ChildProcess.cpp core/file_copy_posix_tests.cpp
    core/SystemCodePageQt.cpp)
  target_link_libraries(installer_core_tests PRIVATE
    installer_differential installer_headless_run installer_local_files GTest::gtest_main)
  target_compile_definitions(installer_core_tests PRIVATE
    INSTALLER_FIXTURES="${CMAKE_CURRENT_SOURCE_DIR}/core/fixtures"
    INSTALLER_SOURCE_DIR="${PROJECT_SOURCE_DIR}")
  # Discovered when ctest runs, so a new fixture file shows up without a rebuild. The interpreter
  # loads no toolkit plugin, so under the sanitizers it is held to leak nothing.
  gtest_discover_tests(installer_core_tests DISCOVERY_MODE PRE_TEST DISCOVERY_TIMEOUT 60 NO_PRETTY_VALUES
    PROPERTIES ENVIRONMENT "ASAN_OPTIONS=detect_leaks=1:abort_on_error=1" TIMEOUT 120)
endif()

# The interpreter stays free of any toolkit: every file of its core libraries, wherever it lies.
set(installer_core_libraries installer_core installer_memory_window installer_recording
  installer_headless_run)
if(TARGET installer_posix_files)
  list(APPEND installer_core_libraries installer_posix_files)
endif()
add_no_toolkit_test(installer_core_uses_no_toolkit TARGETS ${installer_core_libraries})
