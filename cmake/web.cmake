# The web app (Emscripten): the app's components on the web backend, staged with its page
# into build/web/, which is all a static host needs.
callstage_library(callstage_web platform/web callstage_engine callstage_adsim callstage_dsp)

set(CALLSTAGE_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the web app is staged")
set(CALLSTAGE_NATIVE_ASSETS ${CMAKE_SOURCE_DIR}/build/debug/assets CACHE PATH
    "The sounds made by the native build's make-assets")

add_executable(callstage src/app/main/web_main.cpp)
target_link_libraries(callstage PRIVATE callstage_app callstage_web)
set_target_properties(callstage PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CALLSTAGE_WEB_DIR})

# Scenes and configuration are packed into the module; a change to them relinks it.
file(GLOB CALLSTAGE_SCENE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.json)
set_property(TARGET callstage APPEND PROPERTY LINK_DEPENDS
  ${CALLSTAGE_SCENE_FILES} ${CMAKE_SOURCE_DIR}/config/app.json)
target_link_options(callstage PRIVATE
  -fwasm-exceptions
  -sENVIRONMENT=web
  -sALLOW_MEMORY_GROWTH=1
  -sDYNAMIC_EXECUTION=0
  -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free
  -sEXPORTED_RUNTIME_METHODS=lengthBytesUTF8,stringToUTF8
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/scenes@/scenes"
  "SHELL:--embed-file ${CMAKE_SOURCE_DIR}/config/app.json@/config/app.json")

# The page, icons, sounds and service worker next to the module; runs on every build (it
# rewrites only what changed).
add_custom_target(web_page ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web_stage.py
          --page ${CMAKE_SOURCE_DIR}/web --sounds ${CALLSTAGE_NATIVE_ASSETS}
          --out ${CALLSTAGE_WEB_DIR}
  DEPENDS callstage
  COMMENT "Staging the web app in ${CALLSTAGE_WEB_DIR}"
  VERBATIM)
