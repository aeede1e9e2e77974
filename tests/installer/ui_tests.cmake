# Widget tests on the real Qt window, and end-to-end runs of the installer.
set(installer_ui_test_dir ${CMAKE_CURRENT_LIST_DIR}/ui)

add_executable(installer_ui_tests
  ${installer_ui_test_dir}/qt_test_main.cpp
  ${installer_ui_test_dir}/window_tests.cpp
  ${installer_ui_test_dir}/script_window_tests.cpp
  ${installer_ui_test_dir}/example_tests.cpp
  ${installer_ui_test_dir}/installer_process_tests.cpp
)
target_compile_definitions(installer_ui_tests PRIVATE
  INSTALLER_EXAMPLE_DIR="${CMAKE_CURRENT_LIST_DIR}/../../examples/installer"
  INSTALLER_PROGRAM="$<TARGET_FILE:installer>")
add_dependencies(installer_ui_tests installer)
target_include_directories(installer_ui_tests PRIVATE ${installer_ui_test_dir})
target_link_libraries(installer_ui_tests PRIVATE installer_qt Qt6::Test GTest::gtest)
gtest_discover_tests(installer_ui_tests
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60
)
