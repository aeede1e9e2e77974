add_executable(Karuvo main.cpp)
target_link_libraries(Karuvo PRIVATE Qt6::Widgets)
install(TARGETS Karuvo RUNTIME DESTINATION bin)
