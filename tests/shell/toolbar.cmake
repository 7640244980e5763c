find_package(Qt6 REQUIRED COMPONENTS Test)

falvor_add_test(toolbar_tests
  SOURCES toolbar_data_test.cpp toolbar_window_test.cpp
  LIBRARIES falvor_toolbar Qt6::Test)
