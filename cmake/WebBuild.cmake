# The browser build (tools/web.sh configures it with emcmake): the same library on the same content,
# with the browser's side of the platform layer (src/engine/web/) in place of the desktop's fetching,
# font finding and window driving, and the page's entry point. It writes vornstory.js, vornstory.wasm
# and vornstory.data (the content and the font, preloaded into the page's file system) for the site.
# Libraries come from tools/web.sh's prefix through pkg-config (PKG_CONFIG_LIBDIR) and VORN_WEB_DEPS.
set(VORN_WEB_DEPS "" CACHE PATH "The prefix tools/web.sh builds the browser's libraries into")
set(VORN_WEB_FONT "" CACHE FILEPATH "The game's cut of its face (tools/web/font-subset.py)")
if(NOT VORN_WEB_DEPS OR NOT VORN_WEB_FONT)
  message(FATAL_ERROR "the browser build is made by tools/web.sh (VORN_WEB_DEPS and VORN_WEB_FONT unset)")
endif()

pkg_check_modules(SDL2 REQUIRED IMPORTED_TARGET sdl2 SDL2_ttf SDL2_image)

file(GLOB_RECURSE VORN_SOURCES CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/*.cpp)
list(FILTER VORN_SOURCES EXCLUDE REGEX ".*/src/app/(main|WebMain)\\.cpp$")
# The desktop's own ways, which the browser does otherwise: libcurl, fontconfig, the sleeping driver.
list(FILTER VORN_SOURCES EXCLUDE REGEX ".*/src/engine/(CurlHttp|CurlLibrary|FontLocator|WindowLoop)\\.cpp$")
add_library(vorn STATIC ${VORN_SOURCES})
target_include_directories(vorn PUBLIC ${CMAKE_SOURCE_DIR}/src)
# nlohmann/json, header-only, staged by tools/web.sh apart from the host's other headers.
target_include_directories(vorn SYSTEM PUBLIC ${VORN_WEB_DEPS}/include/json)
target_compile_options(vorn PRIVATE ${VORN_WARNINGS})
target_compile_definitions(vorn PUBLIC VORN_VERSION="${PROJECT_VERSION}" VORN_SOURCE_CONTENT_DIR="/content"
                                       VORN_INSTALLED_CONTENT_DIR="/content")
target_link_libraries(vorn PUBLIC PkgConfig::SDL2)

add_executable(vornstory ${CMAKE_SOURCE_DIR}/src/app/WebMain.cpp)
target_compile_options(vornstory PRIVATE ${VORN_WARNINGS})
target_link_libraries(vornstory PRIVATE vorn)
set_target_properties(vornstory PROPERTIES SUFFIX ".js")
set(VORN_WEB_EXPORTS _main _malloc _free _vorn_web_text _vorn_web_text_done _vorn_web_back _vorn_web_background
    _vorn_web_wake _vorn_web_command _vorn_web_stored _vorn_web_foreground)
list(JOIN VORN_WEB_EXPORTS "," VORN_WEB_EXPORTS)
target_link_options(vornstory PRIVATE
  -sUSE_SDL=0
  "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/tools/web/library-funcs.json"
  -sALLOW_MEMORY_GROWTH=1
  -sENVIRONMENT=web
  -sFETCH=1
  "-sEXPORTED_FUNCTIONS=[${VORN_WEB_EXPORTS}]"
  "-sEXPORTED_RUNTIME_METHODS=[FS,UTF8ToString,stringToUTF8,lengthBytesUTF8,addRunDependency,removeRunDependency]"
  "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content@/content"
  "SHELL:--preload-file ${VORN_WEB_FONT}@/fonts/NotoSansTC-game.otf")
set_property(TARGET vornstory APPEND PROPERTY LINK_DEPENDS ${VORN_WEB_FONT})
