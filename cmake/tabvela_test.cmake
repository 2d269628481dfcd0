# tabvela_test(<name> SOURCES ... LIBS ... [LABELS ...] [NO_SHARED_PCH])
# One GoogleTest binary whose cases CTest discovers one by one.
# NO_SHARED_PCH: for a target whose libraries change how the standard headers
# compile (the desktop toolkit's -pthread), which the shared header can't serve.

# A third to a half of a test file's compile is parsing GoogleTest and the
# same standard headers: they are precompiled once, and every test
# executable reuses that one header. (The JSON library stays out: the server
# and the app parse it under different settings, and it gained nothing.)
add_library(tabvela_test_pch OBJECT ${CMAKE_CURRENT_LIST_DIR}/test_pch.cpp)
target_link_libraries(tabvela_test_pch PRIVATE GTest::gtest)
target_precompile_headers(tabvela_test_pch PRIVATE
  <gtest/gtest.h>
  <string> <string_view> <vector> <map> <set> <functional> <memory> <optional>
  <filesystem> <fstream> <sstream> <thread> <chrono> <stdexcept>)
if(CMAKE_CXX_COMPILER_ID MATCHES "Clang")
  # Without its build time inside, the header can come from the compile cache.
  target_compile_options(tabvela_test_pch PRIVATE -Xclang -fno-pch-timestamp)
endif()

function(tabvela_test name)
  cmake_parse_arguments(T "NO_SHARED_PCH" "" "SOURCES;LIBS;LABELS" ${ARGN})
  add_executable(${name} ${T_SOURCES})
  # Test files keep their fixtures and helpers in unnamed namespaces under
  # the same names, so each compiles alone.
  set_target_properties(${name} PROPERTIES UNITY_BUILD OFF)
  if(NOT T_NO_SHARED_PCH)
    target_precompile_headers(${name} REUSE_FROM tabvela_test_pch)
  endif()
  target_link_libraries(${name} PRIVATE ${T_LIBS} GTest::gtest GTest::gtest_main)
  gtest_discover_tests(${name} DISCOVERY_MODE PRE_TEST TEST_PREFIX "${name}." PROPERTIES LABELS "${T_LABELS}")
endfunction()
