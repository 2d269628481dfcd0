# nlohmann-json for both builds. The wasm toolchain must not see the host's
# /usr/include, so only the library's own folder is exposed there.
find_path(TABVELA_NLOHMANN_DIR nlohmann/json.hpp PATHS /usr/include NO_CMAKE_FIND_ROOT_PATH REQUIRED)
set(_json_inc ${CMAKE_BINARY_DIR}/ucuncu/json)
file(MAKE_DIRECTORY ${_json_inc})
file(CREATE_LINK ${TABVELA_NLOHMANN_DIR}/nlohmann ${_json_inc}/nlohmann SYMBOLIC)
add_library(tabvela_json INTERFACE)
target_include_directories(tabvela_json SYSTEM INTERFACE ${_json_inc})
target_compile_definitions(tabvela_json INTERFACE JSON_USE_IMPLICIT_CONVERSIONS=0)
