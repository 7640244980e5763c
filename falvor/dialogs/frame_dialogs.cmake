# The dialogs the frame opens itself: paths and archiver, user options,
# printer setup.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)

add_library(falvor_frame_dialogs STATIC
  ${CMAKE_CURRENT_LIST_DIR}/path_config_dialog.cpp
  ${CMAKE_CURRENT_LIST_DIR}/printer_setup.cpp
  ${CMAKE_CURRENT_LIST_DIR}/user_options_dialog.cpp
)
set_target_properties(falvor_frame_dialogs PROPERTIES AUTOMOC ON)
target_link_libraries(falvor_frame_dialogs PUBLIC falvor_config platform_ui Qt6::Widgets Qt6::PrintSupport)
