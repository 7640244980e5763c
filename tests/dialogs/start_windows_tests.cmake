find_package(Qt6 REQUIRED COMPONENTS Test)
falvor_add_test(start_windows_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/start_windows_test.cpp
  LIBRARIES falvor_start_windows Qt6::Test)
