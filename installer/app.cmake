add_executable(installer main.cpp)
target_link_libraries(installer PRIVATE installer_core Qt6::Widgets)
install(TARGETS installer RUNTIME DESTINATION bin)
