falvor_add_test(qwkgen_tests
  SOURCES ${CMAKE_CURRENT_LIST_DIR}/qwkgen_test.cpp
  LIBRARIES qwkgen_lib)
# The command-line cases run the program itself.
add_dependencies(qwkgen_tests qwkgen)
