# Toolbox.Exe: its window in process, and the program itself started and
# asked to close as Falvor asks it.
find_package(Qt6 REQUIRED COMPONENTS Test)
falvor_add_test(toolbox_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/toolbox_test.cpp
  LIBRARIES toolbox_window platform_ui_scripted Qt6::Test)
add_dependencies(toolbox_tests toolbox_exe)
