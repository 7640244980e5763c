# The main frame and the Qt side of the session: menu, accelerators and
# command states, status line, start-up and shutdown.
find_package(Qt6 REQUIRED COMPONENTS Widgets PrintSupport)

add_library(falvor_shell STATIC
  ${CMAKE_CURRENT_LIST_DIR}/command_tables.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_client.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_parts.cpp
  ${CMAKE_CURRENT_LIST_DIR}/frame_session_ui.cpp
  ${CMAKE_CURRENT_LIST_DIR}/main_frame.cpp
  ${CMAKE_CURRENT_LIST_DIR}/program_files.cpp
  ${CMAKE_CURRENT_LIST_DIR}/status_line.cpp
)
set_target_properties(falvor_shell PROPERTIES AUTOMOC ON)
target_link_libraries(falvor_shell PUBLIC
  falvor_config falvor_session falvor_archive falvor_resources falvor_frame_dialogs falvor_toolbar falvor_browse falvor_dialogs platform_ui
  Qt6::Widgets Qt6::PrintSupport)
