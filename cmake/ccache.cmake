# ccache for every compiler it understands; emcc is a wrapper ccache also handles.
find_program(TABVELA_CCACHE ccache)
if(TABVELA_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  # The test executables share a precompiled header: ccache takes such
  # compiles only when told that macros and timestamps in it don't matter.
  set(CMAKE_C_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${TABVELA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER env CCACHE_SLOPPINESS=pch_defines,time_macros ${TABVELA_CCACHE})
endif()
