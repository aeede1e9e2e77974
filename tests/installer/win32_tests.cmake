# The Win32 window and installer.exe, driven by window messages under Wine on a virtual X server.
set(installer_win32_test_dir ${CMAKE_CURRENT_LIST_DIR}/win32)

add_executable(installer_win32_tests
  ${installer_win32_test_dir}/TestSupport.cpp
  ${installer_win32_test_dir}/window_tests.cpp
  ${installer_win32_test_dir}/example_tests.cpp
  ${installer_win32_test_dir}/command_line_tests.cpp
  ${installer_win32_test_dir}/dpi_tests.cpp
)
target_include_directories(installer_win32_tests PRIVATE ${installer_win32_test_dir})
target_link_libraries(installer_win32_tests PRIVATE installer_win32 test_support_win32 GTest::gtest_main)
target_compile_definitions(installer_win32_tests PRIVATE
  INSTALLER_EXAMPLE_DIR="Z:${PROJECT_SOURCE_DIR}/examples/installer"
  INSTALLER_PROGRAM="Z:$<TARGET_FILE:installer>")
add_dependencies(installer_win32_tests installer)
enable_warnings(installer_win32_tests)
add_test(NAME installer_win32_tests COMMAND installer_win32_tests)
set_tests_properties(installer_win32_tests PROPERTIES LABELS wine)

# installer.exe --headless with no display at all, Wine started without DISPLAY.
add_test(NAME installer_win32_headless_without_display
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/win32/headless_without_display.sh
                 ${PROJECT_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:installer>
                 ${PROJECT_SOURCE_DIR}/examples/installer)
# RUN_SERIAL: it ends the shared Wine session, which a test running beside it would lose.
set_tests_properties(installer_win32_headless_without_display PROPERTIES LABELS wine TIMEOUT 300
                     RUN_SERIAL TRUE)

# A write that fails in the middle of a copy (the process's file-size limit, a real fault of the
# system) leaves the destination as it was and takes back an all-or-nothing run's copies.
add_test(NAME installer_win32_copy_fault
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/win32/copy_fault.sh
                 ${PROJECT_SOURCE_DIR}/scripts/wine-run $<TARGET_FILE:installer>)
set_tests_properties(installer_win32_copy_fault PROPERTIES LABELS wine TIMEOUT 300)

# installer.exe --dry-run against a missing folder, a read-only file system and file, and a small
# file system the copies would fill: the same script as the Linux program's test.
add_test(NAME installer_win32_dry_run
         COMMAND ${CMAKE_CURRENT_LIST_DIR}/dry_run.sh $<TARGET_FILE:installer>
                 ${PROJECT_SOURCE_DIR}/scripts/wine-run)
set_tests_properties(installer_win32_dry_run PROPERTIES LABELS wine TIMEOUT 300 SKIP_RETURN_CODE 77)

# The window, its controls, fonts and picture at the screen DPIs of 100, 125, 150 and 200 %; it
# changes the shared prefix's DPI and ends its Wine session, so it runs alone.
add_test(NAME installer_win32_screen_dpi
         COMMAND ${PROJECT_SOURCE_DIR}/tests/support/at_screen_dpi.sh
                 ${PROJECT_SOURCE_DIR}/scripts/wine-run "96 120 144 192"
                 $<TARGET_FILE:installer_win32_tests> --gtest_filter=ScreenDpi.*)
set_tests_properties(installer_win32_screen_dpi PROPERTIES LABELS wine TIMEOUT 300 RUN_SERIAL TRUE)
