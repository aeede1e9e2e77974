# The Qt backend of the installer's window, and the program itself.
add_library(installer_qt STATIC
  ui/qt/FormWidget.cpp
  ui/qt/InputDeferral.cpp
  ui/qt/QtWindow.cpp
  ui/qt/ScriptControls.cpp
  ui/qt/Windows1250.cpp
)
target_link_libraries(installer_qt PUBLIC installer_core Qt6::Widgets)

add_executable(installer main.cpp)
target_link_libraries(installer PRIVATE installer_core installer_qt)
install(TARGETS installer RUNTIME DESTINATION bin)
