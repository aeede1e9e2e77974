# The Win32 shell and Karuvo.exe, driven by window messages under Wine on a virtual X server.
set(game_win32_test_dir ${CMAKE_CURRENT_LIST_DIR}/win32)

# The shell's windows in the test's own process need the program's resources: its dialog
# templates, pictures and strings.
add_executable(game_win32_tests
  ${game_win32_test_dir}/TestSupport.cpp
  ${game_win32_test_dir}/accessibility_tests.cpp
  ${game_win32_test_dir}/shell_tests.cpp
  ${game_win32_test_dir}/program_tests.cpp
  ${game_win32_test_dir}/registry_tests.cpp
  ${game_win32_test_dir}/dpi_tests.cpp
  ${game_win32_test_dir}/picture_tests.cpp
  $<TARGET_OBJECTS:karuvo_win32_rc>
)
target_include_directories(game_win32_tests PRIVATE ${game_win32_test_dir})

# The built-in pictures decoded by another decoder (Debian's netpbm), for the tests to compare
# the program's decoding with, pixel for pixel.
find_program(PNGTOPNM pngtopnm REQUIRED)
set(karuvo_picture_references ${CMAKE_CURRENT_BINARY_DIR}/picture-references)
set(karuvo_picture_reference_files "")
foreach(png IN LISTS karuvo_pictures)
  get_filename_component(file ${png} NAME)
  string(REGEX REPLACE "[.]png$" ".ppm" reference ${file})
  add_custom_command(OUTPUT ${karuvo_picture_references}/${reference}
    COMMAND ${CMAKE_COMMAND} -E make_directory ${karuvo_picture_references}
    COMMAND sh -c "\"$0\" -quiet \"$1\" > \"$2\""
            ${PNGTOPNM} ${png} ${karuvo_picture_references}/${reference}
    DEPENDS ${png}
    COMMENT "Reference pixels ${reference}"
    VERBATIM)
  list(APPEND karuvo_picture_reference_files ${karuvo_picture_references}/${reference})
endforeach()
add_custom_target(karuvo_picture_references DEPENDS ${karuvo_picture_reference_files})
add_dependencies(game_win32_tests karuvo_picture_references)
target_link_libraries(game_win32_tests PRIVATE game_win32 test_support_win32 GTest::gtest_main)
target_compile_definitions(game_win32_tests PRIVATE
  KARUVO_PROGRAM=L"Z:$<TARGET_FILE:Karuvo>"
  KARUVO_PICTURE_REFERENCES="Z:${karuvo_picture_references}")
add_dependencies(game_win32_tests Karuvo)
enable_warnings(game_win32_tests)
add_test(NAME game_win32_tests COMMAND game_win32_tests)
# Karuvo.exe started by the tests runs in English: Wine takes the user's language from the locale.
set_tests_properties(game_win32_tests PROPERTIES LABELS wine ENVIRONMENT "LC_ALL=C.UTF-8")

# The frame, board and panel at the screen DPIs of 100, 125, 150 and 200 %; it changes the shared
# prefix's DPI and ends its Wine session, so it runs alone.
add_test(NAME game_win32_screen_dpi
         COMMAND ${PROJECT_SOURCE_DIR}/tests/support/at_screen_dpi.sh
                 ${PROJECT_SOURCE_DIR}/scripts/wine-run "96 120 144 192"
                 $<TARGET_FILE:game_win32_tests> --gtest_filter=ScreenDpi.*)
set_tests_properties(game_win32_screen_dpi PROPERTIES LABELS wine TIMEOUT 300 RUN_SERIAL TRUE)

# The frame on a laptop's and a desktop's screen at each of those DPIs: inside the work area at
# the largest scale that fits, board and panel whole at that scale.
add_test(NAME game_win32_screen_fit
         COMMAND ${PROJECT_SOURCE_DIR}/tests/support/at_screen_dpi.sh
                 ${PROJECT_SOURCE_DIR}/scripts/wine-run "96 120 144 192"
                 $<TARGET_FILE:game_win32_tests>
                 --gtest_filter=ScreenDpi.FrameStarts*:ScreenDpi.DpiChange*:ScreenDpi.ClickTurns*)
set_tests_properties(game_win32_screen_fit PROPERTIES LABELS wine TIMEOUT 400 RUN_SERIAL TRUE
                     ENVIRONMENT "SCREEN_SIZES=1366x768 1920x1080")
