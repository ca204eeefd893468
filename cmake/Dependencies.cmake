# Header-only libraries (nlohmann-json, Eigen, stb) and libsndfile, from Debian's packages.
add_library(callstage_header_libs INTERFACE)
if(EMSCRIPTEN)
  # Never -I/usr/include for em++: a folder holding only nlohmann/, and Eigen's own folder.
  set(CALLSTAGE_JSON_DIR ${CMAKE_BINARY_DIR}/include-json)
  file(MAKE_DIRECTORY ${CALLSTAGE_JSON_DIR})
  file(COPY /usr/include/nlohmann DESTINATION ${CALLSTAGE_JSON_DIR})
  target_include_directories(callstage_header_libs SYSTEM INTERFACE ${CALLSTAGE_JSON_DIR} /usr/include/eigen3)
else()
  find_package(nlohmann_json 3 REQUIRED)
  find_package(Eigen3 3.4 REQUIRED NO_MODULE)
  target_link_libraries(callstage_header_libs INTERFACE nlohmann_json::nlohmann_json Eigen3::Eigen)
  find_package(PkgConfig REQUIRED)
  pkg_check_modules(SNDFILE REQUIRED IMPORTED_TARGET sndfile)
  add_library(callstage_sndfile INTERFACE)
  target_link_libraries(callstage_sndfile INTERFACE PkgConfig::SNDFILE)
  # stb's image decoder, resizer and PNG writer (Debian libstb-dev), header-only here: the
  # headless backend checks and downscales picked photos with them.
  add_library(callstage_stb INTERFACE)
  target_include_directories(callstage_stb SYSTEM INTERFACE /usr/include/stb)
endif()
