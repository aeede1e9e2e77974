# p6's files on Linux: script names decoded by Qt, bytes copied the POSIX way.
add_library(installer_local_files STATIC ui/qt/LocalFiles.cpp)
target_link_libraries(installer_local_files PUBLIC installer_core installer_posix_files Qt6::Core)
enable_warnings(installer_local_files)

# The Qt backend: the real window behind the seam.
add_library(installer_qt STATIC
  ui/qt/ControlWidgets.cpp
  ui/qt/FormWidget.cpp
  ui/qt/InputDeferral.cpp
  ui/qt/QtWindow.cpp
  ui/qt/Windows1250.cpp
)
target_link_libraries(installer_qt PUBLIC installer_core installer_local_files Qt6::Widgets)
enable_warnings(installer_qt)

add_executable(installer main.cpp)
target_link_libraries(installer PRIVATE installer_core installer_qt)
enable_warnings(installer)
install(TARGETS installer RUNTIME DESTINATION bin)
