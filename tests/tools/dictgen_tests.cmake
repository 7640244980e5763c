falvor_add_test(dictgen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/dictgen_test.cpp
  LIBRARIES dictgen_lib)
# The shipped dictionary is checked as the build made it.
add_dependencies(dictgen_tests dictionary)
