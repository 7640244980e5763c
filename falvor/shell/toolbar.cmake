# The frame's toolbar: the "ToolBarData" reader and the toolbar choice as
# plain C++, the toolbar window and its buttons on Qt.
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(falvor_toolbar STATIC
  toolbar_button.cpp
  toolbar_choice.cpp
  toolbar_data.cpp
  toolbar_window.cpp
)
target_link_libraries(falvor_toolbar PUBLIC platform_ui falvor_resources Qt6::Widgets)
