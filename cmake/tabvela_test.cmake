# tabvela_test(<name> SOURCES ... LIBS ... [LABELS ...])
# One GoogleTest binary whose cases CTest discovers one by one.
function(tabvela_test name)
  cmake_parse_arguments(T "" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Test files keep their fixtures and helpers in unnamed namespaces under
  # the same names, so each compiles alone.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES LABELS "${T_LABELS}")
endfunction()
