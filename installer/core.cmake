add_library(installer_core STATIC
  ui/ComponentNames.cpp
)
target_include_directories(installer_core PUBLIC ${CMAKE_CURRENT_SOURCE_DIR})
target_link_libraries(installer_core PUBLIC Qt6::Core)
