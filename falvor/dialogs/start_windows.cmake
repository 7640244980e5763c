# The windows around the program's start and its About command: the two
# pictures, the AboutPicture control, the splash, and the two unzip
# progress dialogs that carry the control library's meter (built only where
# that class is registered; the program itself never opens them).
find_package(Qt6 REQUIRED COMPONENTS Widgets)

add_library(falvor_start_windows STATIC
  ${CMAKE_CURRENT_LIST_DIR}/about_picture.cpp
  ${CMAKE_CURRENT_LIST_DIR}/progress_dialogs.cpp
  ${CMAKE_CURRENT_LIST_DIR}/splash_window.cpp
  ${CMAKE_CURRENT_LIST_DIR}/start_pictures.cpp
)
target_link_libraries(falvor_start_windows PUBLIC platform_ui Qt6::Widgets)
