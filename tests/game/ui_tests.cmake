# Widget tests on the real Qt windows (offscreen) and one end-to-end run of the built program.
add_executable(game_ui_tests
  ui/main.cpp
  ui/view_tests.cpp
  ui/settings_dialog_tests.cpp
  ui/settings_store_tests.cpp
  ui/pictures_tests.cpp
  ui/frame_tests.cpp
  ui/keyboard_access_tests.cpp
  ui/language_tests.cpp
  ui/theme_tests.cpp
  ui/sharp_tests.cpp
  ui/zoom_tests.cpp
  ui/follow_by_ear_tests.cpp
  ui/deferred_icon_tests.cpp
)
# Qt's own platform accessibility is switched on by the tests that listen as a screen reader.
target_link_libraries(game_ui_tests PRIVATE game_ui Qt6::Test Qt6::GuiPrivate GTest::gtest)
# The offscreen screen is made large enough for the frame at 200 %, as a desktop's would be.
target_compile_definitions(game_ui_tests PRIVATE
  KARUVO_ENGLISH_TS="${PROJECT_SOURCE_DIR}/game/res/i18n/karuvo_en.ts"
  KARUVO_OFFSCREEN_SCREEN="${CMAKE_CURRENT_SOURCE_DIR}/ui/large_screen.json")
enable_warnings(game_ui_tests)
gtest_discover_tests(game_ui_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX game_ui. NO_PRETTY_VALUES
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

add_executable(karuvo_end_to_end_tests ui/main.cpp ui/end_to_end_tests.cpp)
target_link_libraries(karuvo_end_to_end_tests PRIVATE Qt6::Widgets GTest::gtest)
enable_warnings(karuvo_end_to_end_tests)
target_compile_definitions(karuvo_end_to_end_tests PRIVATE KARUVO_PROGRAM="$<TARGET_FILE:karuvo_driven>"
  KARUVO_PICTURES="${PROJECT_SOURCE_DIR}/game/res/pictures")
add_dependencies(karuvo_end_to_end_tests karuvo_driven)
gtest_discover_tests(karuvo_end_to_end_tests DISCOVERY_MODE PRE_TEST TEST_PREFIX karuvo_end_to_end. NO_PRETTY_VALUES
  PROPERTIES ENVIRONMENT "QT_QPA_PLATFORM=offscreen")

# The README's pictures, taken from the real windows:
#   cmake --build <build> --target karuvo_screenshots   (writes docs/karuvo-*.png)
add_executable(karuvo_make_screenshots EXCLUDE_FROM_ALL ui/screenshots.cpp)
target_link_libraries(karuvo_make_screenshots PRIVATE game_ui Qt6::Test GTest::gtest)
enable_warnings(karuvo_make_screenshots)
add_custom_target(karuvo_screenshots
  COMMAND karuvo_make_screenshots ${PROJECT_SOURCE_DIR}/docs
  COMMAND karuvo_make_screenshots ${PROJECT_SOURCE_DIR}/docs dark
  COMMAND ${CMAKE_COMMAND} -E env QT_SCALE_FACTOR=2
          $<TARGET_FILE:karuvo_make_screenshots> ${PROJECT_SOURCE_DIR}/docs 2x
  COMMAND karuvo_make_screenshots ${PROJECT_SOURCE_DIR}/docs zoom
  DEPENDS karuvo_make_screenshots
  COMMENT "Taking the README's pictures of Karuvo into docs/"
  VERBATIM)

# The lock-key panes need a real X server: a virtual one of the test's own, where both are there.
find_program(XVFB Xvfb)
find_program(XPROP xprop)
find_package(X11 QUIET)
if(XVFB AND XPROP AND TARGET X11::X11 AND X11_Xkb_FOUND)
  add_executable(karuvo_lock_key_tests ui/lock_keys_tests.cpp)
  target_link_libraries(karuvo_lock_key_tests PRIVATE game_ui X11::X11 Qt6::Test GTest::gtest)
  enable_warnings(karuvo_lock_key_tests)
  add_test(NAME karuvo_lock_key_tests
           COMMAND ${UNDER_WINDOW_MANAGER} none $<TARGET_FILE:karuvo_lock_key_tests>)
  set_tests_properties(karuvo_lock_key_tests PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/ui/lsan_x11.supp")
endif()

# Keyboard focus and activation as a desktop gives them: under openbox on a virtual X server.
find_program(OPENBOX openbox)
if(XVFB AND XPROP AND OPENBOX)
  add_executable(karuvo_window_manager_tests ui/window_manager_tests.cpp)
  target_link_libraries(karuvo_window_manager_tests PRIVATE game_ui Qt6::Test GTest::gtest)
  enable_warnings(karuvo_window_manager_tests)
  # The screen holds the frame at 200 % (1480 by 1280).
  add_test(NAME karuvo_window_manager_tests
           COMMAND ${UNDER_WINDOW_MANAGER} --screen 1920x1440x24 openbox
                   $<TARGET_FILE:karuvo_window_manager_tests>)
  set_tests_properties(karuvo_window_manager_tests PROPERTIES ENVIRONMENT
    "LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/ui/lsan_x11.supp")

  # The zoom on screens of three sizes (with the largest zoom each holds), and the dialogs'
  # captions as the window manager gets them (on one of them).
  add_executable(karuvo_screen_tests ui/screen_tests.cpp)
  target_link_libraries(karuvo_screen_tests PRIVATE game_ui Qt6::Test GTest::gtest)
  target_compile_definitions(karuvo_screen_tests PRIVATE KARUVO_XPROP="${XPROP}")
  enable_warnings(karuvo_screen_tests)
  foreach(screen_case "1366x768:100:*" "1280x1024:150:ZoomOnThisScreen.*" "1920x1440:200:ZoomOnThisScreen.*")
    string(REPLACE ":" ";" screen_case "${screen_case}")
    list(GET screen_case 0 screen)
    list(GET screen_case 1 largest_zoom)
    list(GET screen_case 2 filter)
    add_test(NAME karuvo_screen_tests_${screen}
             COMMAND ${UNDER_WINDOW_MANAGER} --screen ${screen}x24 openbox
                     $<TARGET_FILE:karuvo_screen_tests> --gtest_filter=${filter})
    set_tests_properties(karuvo_screen_tests_${screen} PROPERTIES ENVIRONMENT
      "KARUVO_LARGEST_ZOOM=${largest_zoom};LSAN_OPTIONS=suppressions=${CMAKE_CURRENT_SOURCE_DIR}/ui/lsan_x11.supp")
  endforeach()
endif()

# The game played by ear through a real screen reader: Debian's Orca over the AT-SPI bus, on a
# virtual X server and a session bus of the test's own, against karuvo_driven played by keys.
# Orca allows one instance of itself per user, hence the lock. Skipped (77) without Orca.
if(XVFB AND OPENBOX)
  add_test(NAME karuvo_heard_by_orca
           COMMAND ${CMAKE_CURRENT_SOURCE_DIR}/ui/orca_tests.py $<TARGET_FILE:karuvo_driven>
                   ${UNDER_WINDOW_MANAGER})
  set_tests_properties(karuvo_heard_by_orca PROPERTIES SKIP_RETURN_CODE 77 RESOURCE_LOCK orca
                       TIMEOUT 300)
endif()
