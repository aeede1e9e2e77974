# The interpreter's speed: straight-line commands, a long loop, many variables and controls, a
# growing text, and (through installer_headless, run by installer_copy.sh) the copy of p6 against cp.
add_executable(installer_core_bench installer_core/interpreter_bench.cpp)
target_link_libraries(installer_core_bench PRIVATE installer_recording installer_local_files benchmark::benchmark)

# Runs install.ini of the current folder to its end without a window (for whole-process timing).
add_executable(installer_headless installer_core/headless.cpp)
target_link_libraries(installer_headless PRIVATE installer_headless_run installer_local_files)
enable_warnings(installer_core_bench installer_headless)

# installer --check on a script of 1 MB.
add_executable(installer_check_bench installer_core/check_bench.cpp)
target_link_libraries(installer_check_bench PRIVATE installer_core benchmark::benchmark)
enable_warnings(installer_check_bench)
