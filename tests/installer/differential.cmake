# The differential test: every script fixture and the example run on the recording window and on
# this platform's real window, compared by what a user can observe.
set(installer_differential_dir ${CMAKE_CURRENT_LIST_DIR}/differential)

# The fixture directives, observations, the driver interface and the recording window's driver:
# the core's standard library alone, shared with the core fixture runner.
add_library(installer_differential STATIC
  ${installer_differential_dir}/Directives.cpp
  ${installer_differential_dir}/Observation.cpp
  ${installer_differential_dir}/TemporaryFolder.cpp
  ${installer_differential_dir}/WindowDriver.cpp
  ${installer_differential_dir}/RecordingDriver.cpp
)
target_include_directories(installer_differential PUBLIC ${installer_differential_dir})
target_link_libraries(installer_differential PUBLIC installer_recording)
enable_warnings(installer_differential)
set_target_properties(installer_differential PROPERTIES AUTOMOC OFF AUTOUIC OFF AUTORCC OFF)

if(WIN32)
  set(installer_test_path_prefix "Z:")
else()
  set(installer_test_path_prefix "")
endif()

function(add_differential_test target)
  add_executable(${target} ${installer_differential_dir}/differential_tests.cpp ${ARGN})
  target_compile_definitions(${target} PRIVATE
    INSTALLER_FIXTURES="${installer_test_path_prefix}${CMAKE_CURRENT_LIST_DIR}/core/fixtures"
    INSTALLER_EXAMPLE_DIR="${installer_test_path_prefix}${PROJECT_SOURCE_DIR}/examples/installer")
  target_link_libraries(${target} PRIVATE installer_differential)
  enable_warnings(${target})
endfunction()

# Each writes the real window's observations where scripts/test compares them.
set(installer_observations_dir ${CMAKE_BINARY_DIR}/observations)

if(WIN32)
  add_differential_test(installer_differential_win32
    ${installer_differential_dir}/Win32Driver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/win32/TestSupport.cpp)
  target_include_directories(installer_differential_win32 PRIVATE ${CMAKE_CURRENT_LIST_DIR}/win32)
  target_link_libraries(installer_differential_win32 PRIVATE installer_win32 test_support_win32 GTest::gtest)
  add_test(NAME installer_differential_win32 COMMAND installer_differential_win32)
  set_tests_properties(installer_differential_win32 PROPERTIES
    LABELS wine TIMEOUT 600
    ENVIRONMENT "INSTALLER_OBSERVATIONS=Z:${installer_observations_dir}/win32")
else()
  find_package(X11 REQUIRED)
  add_differential_test(installer_differential_qt ${installer_differential_dir}/QtDriver.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ui/ScreenBounds.cpp
    ${CMAKE_CURRENT_LIST_DIR}/../support/x11/X11Windows.cpp)
  target_include_directories(installer_differential_qt PRIVATE ${CMAKE_CURRENT_LIST_DIR}/ui
                             ${CMAKE_CURRENT_LIST_DIR}/../support)
  target_link_libraries(installer_differential_qt PRIVATE installer_qt Qt6::Test GTest::gtest
                        X11::X11)
  # The real window system under real window managers, as users' desktops have it. The Qt window's
  # observations, which scripts/test compares with the Win32 window's, are openbox's.
  add_test(NAME installer_differential_qt_openbox
           COMMAND ${PROJECT_SOURCE_DIR}/tests/support/under_window_manager.sh openbox
                   $<TARGET_FILE:installer_differential_qt>)
  set_tests_properties(installer_differential_qt_openbox PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${window_manager_log};INSTALLER_OBSERVATIONS=${installer_observations_dir}/qt;LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/desktop/lsan_x11.supp")
  add_test(NAME installer_differential_qt_xfwm4
           COMMAND ${PROJECT_SOURCE_DIR}/tests/support/under_window_manager.sh xfwm4
                   $<TARGET_FILE:installer_differential_qt>)
  set_tests_properties(installer_differential_qt_xfwm4 PROPERTIES
    TIMEOUT 600
    ENVIRONMENT "QT_QPA_PLATFORM=xcb;${window_manager_log};LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_LIST_DIR}/desktop/lsan_x11.supp")
endif()
