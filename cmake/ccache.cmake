# ccache for every compiler it understands; emcc is a wrapper ccache also handles.
find_program(TABVELA_CCACHE ccache)
if(TABVELA_CCACHE AND NOT DEFINED CMAKE_CXX_COMPILER_LAUNCHER)
  set(CMAKE_C_COMPILER_LAUNCHER ${TABVELA_CCACHE})
  set(CMAKE_CXX_COMPILER_LAUNCHER ${TABVELA_CCACHE})
endif()
