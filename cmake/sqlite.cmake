# One pinned SQLite amalgamation for the native and the wasm build. The setup
# script unpacks it from the npm lockfile; its checksum is checked here too so a
# tampered or mismatched copy stops the configure step.
set(TABVELA_SQLITE_DIR ${CMAKE_SOURCE_DIR}/node_modules/better-sqlite3/deps/sqlite3)
set(TABVELA_SQLITE_SHA256 60d2f39a3726cd6b9021da6f4e868608d66fbb6528a9f513dc8ffcc640493422)
if(NOT EXISTS ${TABVELA_SQLITE_DIR}/sqlite3.c)
  message(FATAL_ERROR "SQLite source missing at ${TABVELA_SQLITE_DIR}: run scripts/setup.sh")
endif()
file(SHA256 ${TABVELA_SQLITE_DIR}/sqlite3.c _tabvela_sqlite_sum)
if(NOT _tabvela_sqlite_sum STREQUAL TABVELA_SQLITE_SHA256)
  message(FATAL_ERROR "SQLite source checksum mismatch: got ${_tabvela_sqlite_sum}")
endif()

add_library(tabvela_sqlite STATIC ${TABVELA_SQLITE_DIR}/sqlite3.c)
target_include_directories(tabvela_sqlite SYSTEM PUBLIC ${TABVELA_SQLITE_DIR})
target_compile_definitions(tabvela_sqlite PUBLIC
  SQLITE_DQS=0
  SQLITE_DEFAULT_MEMSTATUS=0
  SQLITE_OMIT_DEPRECATED
  SQLITE_OMIT_LOAD_EXTENSION
  SQLITE_ENABLE_JSON1
  SQLITE_THREADSAFE=$<IF:$<BOOL:${EMSCRIPTEN}>,0,1>)
# Third-party code: keep its warnings out of our build log.
set_source_files_properties(${TABVELA_SQLITE_DIR}/sqlite3.c PROPERTIES COMPILE_OPTIONS "-w")
if(NOT EMSCRIPTEN)
  find_package(Threads REQUIRED)
  target_link_libraries(tabvela_sqlite PUBLIC Threads::Threads ${CMAKE_DL_LIBS} m)
endif()
