# Widget tests on the real Qt window, and end-to-end runs of the installer.
set(installer_ui_test_dir ${CMAKE_CURRENT_LIST_DIR}/ui)
# Window bounds are read from the X server, where the window manager's answer is.
find_package(X11 REQUIRED)

add_executable(installer_ui_tests
  ${installer_ui_test_dir}/main.cpp
  ${installer_ui_test_dir}/window_tests.cpp
  ${installer_ui_test_dir}/script_window_tests.cpp
  ${installer_ui_test_dir}/example_tests.cpp
  ${installer_ui_test_dir}/installer_process_tests.cpp
  ${installer_ui_test_dir}/ScreenBounds.cpp
  ${CMAKE_CURRENT_LIST_DIR}/../support/x11/X11Windows.cpp
)
target_compile_definitions(installer_ui_tests PRIVATE
  INSTALLER_EXAMPLE_DIR="${CMAKE_CURRENT_LIST_DIR}/../../examples/installer"
  INSTALLER_PROGRAM="$<TARGET_FILE:installer>"
  INSTALLER_VERSION="${PROJECT_VERSION}")
add_dependencies(installer_ui_tests installer)
target_include_directories(installer_ui_tests PRIVATE ${installer_ui_test_dir}
                           ${CMAKE_CURRENT_LIST_DIR}/../support)
target_link_libraries(installer_ui_tests PRIVATE installer_qt Qt6::Test GTest::gtest X11::X11)
enable_warnings(installer_ui_tests)
gtest_discover_tests(installer_ui_tests DISCOVERY_MODE PRE_TEST NO_PRETTY_VALUES
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen"
  DISCOVERY_TIMEOUT 60
)

# The installer program on Xvfb under real window managers (openbox, and xfwm4 to show that
# nothing is tuned to one of them), each started by the test itself.
find_program(XVFB_RUN xvfb-run)
if(XVFB_RUN)
  set(installer_desktop_test_dir ${CMAKE_CURRENT_LIST_DIR}/desktop)
  add_executable(installer_desktop_tests ${installer_desktop_test_dir}/desktop_tests.cpp
    ${CMAKE_CURRENT_SOURCE_DIR}/../support/x11/X11Windows.cpp)
  target_include_directories(installer_desktop_tests PRIVATE ${CMAKE_CURRENT_SOURCE_DIR}/../support)
  target_link_libraries(installer_desktop_tests PRIVATE Qt6::Core X11::X11 GTest::gtest)
  enable_warnings(installer_desktop_tests)
  target_compile_definitions(installer_desktop_tests PRIVATE
    INSTALLER_PROGRAM="$<TARGET_FILE:installer>")
  add_dependencies(installer_desktop_tests installer)
  foreach(window_manager openbox xfwm4)
    add_test(NAME installer_desktop_tests_${window_manager}
             COMMAND ${UNDER_WINDOW_MANAGER} ${window_manager}
                     $<TARGET_FILE:installer_desktop_tests>
                     --gtest_filter=-DesktopTest.WindowAppearsWhileTheWindowManagerStarts)
    set_tests_properties(installer_desktop_tests_${window_manager} PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;LSAN_OPTIONS=suppressions=${installer_desktop_test_dir}/lsan_x11.supp")
  endforeach()
  # The session's start: the test starts openbox itself, beside the installer.
  add_test(NAME installer_desktop_tests_window_manager_starting
           COMMAND ${UNDER_WINDOW_MANAGER} none
                   $<TARGET_FILE:installer_desktop_tests>
                   --gtest_filter=DesktopTest.WindowAppearsWhileTheWindowManagerStarts)
  set_tests_properties(installer_desktop_tests_window_manager_starting PROPERTIES
    TIMEOUT 300
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;START_WINDOW_MANAGER=openbox;LSAN_OPTIONS=suppressions=${installer_desktop_test_dir}/lsan_x11.supp")
  # The window tests once more, on the real window system under both window managers: the frame's
  # geometry after a change of decoration is checked only there.
  foreach(window_manager openbox xfwm4)
    add_test(NAME installer_ui_tests_${window_manager}
             COMMAND ${UNDER_WINDOW_MANAGER} ${window_manager}
                     $<TARGET_FILE:installer_ui_tests>)
    set_tests_properties(installer_ui_tests_${window_manager} PROPERTIES
      TIMEOUT 300
      ENVIRONMENT "QT_QPA_PLATFORM=xcb;${window_manager_log};LSAN_OPTIONS=suppressions=${installer_desktop_test_dir}/lsan_x11.supp")
  endforeach()
  # The installer heard through a real screen reader: Debian's Orca over the AT-SPI bus, on a
  # virtual X server and a session bus of the test's own, used by keys. Orca allows one instance
  # of itself per user, hence the lock. Skipped (77) without Orca.
  add_test(NAME installer_heard_by_orca
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui/orca_tests.py $<TARGET_FILE:installer>
                   ${UNDER_WINDOW_MANAGER})
  set_tests_properties(installer_heard_by_orca PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK orca
                       TIMEOUT 120)
endif()
