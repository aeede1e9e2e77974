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
enable_warnings(installer_ui_tests)
gtest_discover_tests(installer_ui_tests DISCOVERY_MODE PRE_TEST
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60
)

# The close box needs a real window system: a virtual X server under xvfb-run.
find_program(XVFB_RUN xvfb-run)
find_package(X11 QUIET)
if(XVFB_RUN AND TARGET X11::X11)
  add_executable(installer_close_box_tests ${installer_ui_test_dir}/close_box_tests.cpp)
  target_link_libraries(installer_close_box_tests PRIVATE Qt6::Core X11::X11 GTest::gtest)
  enable_warnings(installer_close_box_tests)
  target_compile_definitions(installer_close_box_tests PRIVATE
    INSTALLER_PROGRAM="$<TARGET_FILE:installer>")
  add_dependencies(installer_close_box_tests installer)
  add_test(NAME installer_close_box_tests
           COMMAND ${XVFB_RUN} -a -s "-screen 0 640x480x24"
                   $<TARGET_FILE:installer_close_box_tests>)
  set_tests_properties(installer_close_box_tests PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${installer_ui_test_dir}/lsan_x11.supp")
endif()
