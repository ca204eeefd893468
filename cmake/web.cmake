# The web app (Emscripten): the app's components on the web backend, staged with its page
# into build/web/, which is all a static host needs.
set(CALLSTAGE_WEB_DIR ${CMAKE_SOURCE_DIR}/build/web CACHE PATH "Where the web app is staged")
set(CALLSTAGE_NATIVE_ASSETS ${CMAKE_SOURCE_DIR}/build/debug/assets CACHE PATH
    "The sounds made by the native build's make-assets")

# Scenes and configuration are packed into the module, minified, as a C++ source: the module
# carries no file system.
file(GLOB CALLSTAGE_SCENE_FILES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/scenes/*.json)
set(CALLSTAGE_PACKED_FILES "/config/app.json=${CMAKE_SOURCE_DIR}/config/app.json")
foreach(scene ${CALLSTAGE_SCENE_FILES})
  get_filename_component(scene_file ${scene} NAME)
  list(APPEND CALLSTAGE_PACKED_FILES "/scenes/${scene_file}=${scene}")
endforeach()
add_custom_command(
  OUTPUT ${CMAKE_BINARY_DIR}/packed_files.cpp
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/pack_text_files.py
          --out ${CMAKE_BINARY_DIR}/packed_files.cpp ${CALLSTAGE_PACKED_FILES}
  DEPENDS ${CMAKE_SOURCE_DIR}/scripts/pack_text_files.py ${CALLSTAGE_SCENE_FILES}
          ${CMAKE_SOURCE_DIR}/config/app.json
  COMMENT "Packing the scenes and configuration into the web module"
  VERBATIM)

add_executable(callstage src/app/main/web_main.cpp ${CMAKE_BINARY_DIR}/packed_files.cpp)
target_link_libraries(callstage PRIVATE callstage_app callstage_web)
set_target_properties(callstage PROPERTIES RUNTIME_OUTPUT_DIRECTORY ${CALLSTAGE_WEB_DIR})
# Small as it can be: no file system, only the Module settings web/boot.js gives, the
# browser's own TextDecoder (every browser with wasm exceptions has it), and a second round of
# the size optimisations (about 1 KB gzipped more).
# The page calls are a JavaScript library (page_calls.js): one the C++ names and the library
# lacks fails the link.
set_target_properties(callstage PROPERTIES LINK_DEPENDS ${CALLSTAGE_PAGE_CALLS})
target_link_options(callstage PRIVATE
  --js-library=${CALLSTAGE_PAGE_CALLS}
  -fwasm-exceptions
  -sENVIRONMENT=web
  -sFILESYSTEM=0
  -sSUPPORT_ERRNO=0
  -sTEXTDECODER=2
  -sINCOMING_MODULE_JS_API=instantiateWasm,print,printErr,onAbort
  -sBINARYEN_EXTRA_PASSES=-Oz
  -sALLOW_MEMORY_GROWTH=1
  -sDYNAMIC_EXECUTION=0
  -sMALLOC=emmalloc
  -sEXPORTED_FUNCTIONS=_main,_malloc,_free)

# The page, icons, sounds and service worker next to the module; runs on every build (it
# rewrites only what changed).
add_custom_target(web_page ALL
  COMMAND python3 ${CMAKE_SOURCE_DIR}/scripts/web_stage.py
          --page ${CMAKE_SOURCE_DIR}/web --sounds ${CALLSTAGE_NATIVE_ASSETS}
          --out ${CALLSTAGE_WEB_DIR}
  DEPENDS callstage
  COMMENT "Staging the web app in ${CALLSTAGE_WEB_DIR}"
  VERBATIM)
