# The browser build's libraries, under the names the desktop's find_package
# calls give them. scripts/build-web.sh builds SDL2, Bullet and SQLite for the
# browser into TESSMOOR_WEB_PREFIX and links the header-only libraries there.
set(TESSMOOR_WEB_PREFIX "" CACHE PATH "where scripts/build-web.sh put the browser's libraries")
set(TESSMOOR_WEB_OUT "${CMAKE_BINARY_DIR}" CACHE PATH "where the page, its code and the packed content go")
if(NOT EXISTS "${TESSMOOR_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "the browser build is made by scripts/build-web.sh (no libraries in '${TESSMOOR_WEB_PREFIX}')")
endif()
set(web_lib "${TESSMOOR_WEB_PREFIX}/lib")
# The browser's compiler is clang, which has no -Wshadow=local.
# Its libc++ has coroutines only as std::experimental (engine/core/Coroutine.h), which it warns of.
list(REMOVE_ITEM TESSMOOR_WARNINGS -Wshadow=local)
list(APPEND TESSMOOR_WARNINGS -Wno-deprecated-experimental-coroutine)
set(web_include "${TESSMOOR_WEB_PREFIX}/include")

function(tessmoor_web_library name)
  cmake_parse_arguments(arg "" "" "INCLUDE;LINK" ${ARGN})
  add_library(${name} INTERFACE IMPORTED)
  set_property(TARGET ${name} PROPERTY INTERFACE_INCLUDE_DIRECTORIES ${arg_INCLUDE})
  set_property(TARGET ${name} PROPERTY INTERFACE_LINK_LIBRARIES ${arg_LINK})
endfunction()

tessmoor_web_library(SQLite::SQLite3 INCLUDE "${web_include}" LINK "${web_lib}/libsqlite3.a")
tessmoor_web_library(SDL2::SDL2 INCLUDE "${web_include}" "${web_include}/SDL2" LINK "${web_lib}/libSDL2.a")
tessmoor_web_library(nlohmann_json::nlohmann_json INCLUDE "${TESSMOOR_WEB_PREFIX}/headers")
tessmoor_web_library(glm::glm INCLUDE "${TESSMOOR_WEB_PREFIX}/headers")
tessmoor_web_library(CLI11::CLI11 INCLUDE "${TESSMOOR_WEB_PREFIX}/headers")
# WebGL 2 comes with the link flags below; threads are not used in the page.
tessmoor_web_library(OpenGL::GL)
tessmoor_web_library(Threads::Threads)
set(BULLET_INCLUDE_DIRS "${web_include}/bullet")
set(BULLET_LIBRARIES "${web_lib}/libBulletDynamics.a" "${web_lib}/libBulletCollision.a" "${web_lib}/libLinearMath.a")

# Exceptions are caught (content errors, bad save data); the JavaScript-based
# scheme, because the page's main loop unwinds past the game's frames and wasm
# exceptions would run their destructors.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)

# The executable as a page: tessmoor.html (from app/web/tessmoor.html), .js,
# .wasm, and tessmoor.data with the content mounted at /content.
function(tessmoor_web_page target)
  # The headers nearly every file reads, parsed once: a clean build of the page
  # on two cores takes minutes less.
  target_precompile_headers(tessmoor_engine PRIVATE <algorithm> <cmath> <functional> <map> <memory> <string>
    <string_view> <vector> <glm/glm.hpp> <glm/gtc/quaternion.hpp> <nlohmann/json.hpp>)
  foreach(lib tessmoor_render tessmoor_game tessmoor_app)
    target_precompile_headers(${lib} REUSE_FROM tessmoor_engine)
  endforeach()
  set(page "${CMAKE_SOURCE_DIR}/app/web/tessmoor.html")
  set(web "${CMAKE_SOURCE_DIR}/engine/platform/web")
  set(script "${web}/tessmoor-page.js")
  set(packed "")
  foreach(dir animations animators audio input materials prefabs scenes)
    list(APPEND packed "SHELL:--preload-file ${CMAKE_SOURCE_DIR}/content/${dir}@/content/${dir}")
  endforeach()
  # The font the labels are drawn with, where the desktop finds it.
  foreach(face DejaVuSans DejaVuSans-Bold)
    set(font "/usr/share/fonts/truetype/dejavu/${face}.ttf")
    list(APPEND packed "SHELL:--preload-file ${font}@${font}")
  endforeach()
  set_target_properties(${target} PROPERTIES SUFFIX ".html" RUNTIME_OUTPUT_DIRECTORY "${TESSMOOR_WEB_OUT}"
    LINK_DEPENDS "${page};${script};${web}/library-functions.json;${web}/exported-functions.json")
  target_link_options(${target} PRIVATE
    -sENVIRONMENT=web -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2
    -sALLOW_MEMORY_GROWTH=1 -sINITIAL_MEMORY=64MB
    # SDL's audio resumes the page's sound at the first gesture and calls back through dynCall.
    # (A file: the names start with '$', which no build tool passes through unharmed.)
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${web}/library-functions.json"
    "-sEXPORTED_RUNTIME_METHODS=['ccall']"
    # The desktop's interface scan stays linked (the platform's default check)
    # and pulls in socket calls that need these two, which the linker would drop.
    "-sEXPORTED_FUNCTIONS=@${web}/exported-functions.json" -lidbfs.js -sMINIFY_HTML=0
    "SHELL:--shell-file ${page}" "SHELL:--pre-js ${script}" ${packed})
endfunction()
