# The browser build (configured with emcmake): the libraries come from prefixes that scripts/web.sh
# builds once from Debian's sources, and the header-only ones from a folder of links to Debian's
# headers. Every target keeps the name the desktop build finds it under, so the rest of the tree reads
# the same in both builds.
set(PLUGLINE_WEB_PREFIXES "" CACHE STRING "Install prefixes of the libraries built for the browser")
set(PLUGLINE_WEB_HEADERS "" CACHE PATH "A folder holding nlohmann/, glm/ and stb/ for the browser build")
list(APPEND CMAKE_PREFIX_PATH ${PLUGLINE_WEB_PREFIXES})
set(CMAKE_FIND_ROOT_PATH_MODE_PACKAGE BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_LIBRARY BOTH)
set(CMAKE_FIND_ROOT_PATH_MODE_INCLUDE BOTH)

function(plugline_web_library target)
  cmake_parse_arguments(arg "" "" "LIBS;INCLUDES;OPTIONS" ${ARGN})
  add_library(${target} INTERFACE IMPORTED GLOBAL)
  set_target_properties(${target} PROPERTIES INTERFACE_INCLUDE_DIRECTORIES "${arg_INCLUDES}"
    INTERFACE_LINK_LIBRARIES "${arg_LIBS}" INTERFACE_COMPILE_OPTIONS "${arg_OPTIONS}")
endfunction()

function(plugline_web_prefix name out)
  foreach(prefix ${PLUGLINE_WEB_PREFIXES})
    get_filename_component(base "${prefix}" NAME)
    if(base MATCHES "^${name}-[0-9]")
      set(${out} "${prefix}" PARENT_SCOPE)
      return()
    endif()
  endforeach()
  message(FATAL_ERROR "no ${name} prefix in PLUGLINE_WEB_PREFIXES (run scripts/web.sh)")
endfunction()

plugline_web_prefix(sdl2 sdl2)
plugline_web_prefix(sdl2-mixer mixer)
plugline_web_prefix(freetype freetype)
plugline_web_prefix(bullet bullet)
plugline_web_prefix(sqlite3 sqlite)

plugline_web_library(nlohmann_json::nlohmann_json INCLUDES "${PLUGLINE_WEB_HEADERS}")
plugline_web_library(glm::glm INCLUDES "${PLUGLINE_WEB_HEADERS}")
plugline_web_library(PkgConfig::STB INCLUDES "${PLUGLINE_WEB_HEADERS}/stb")
plugline_web_library(Threads::Threads)
plugline_web_library(SQLite::SQLite3 INCLUDES "${sqlite}/include" LIBS "${sqlite}/lib/libsqlite3.a")
plugline_web_library(PkgConfig::BULLET INCLUDES "${bullet}/include/bullet" LIBS "${bullet}/lib/libbullet.a")
plugline_web_library(Freetype::Freetype INCLUDES "${freetype}/include/freetype2"
  LIBS "${freetype}/lib/libfreetype.a")
plugline_web_library(SDL2::SDL2 INCLUDES "${sdl2}/include;${sdl2}/include/SDL2" LIBS "${sdl2}/lib/libSDL2.a")
plugline_web_library(SDL2_mixer::SDL2_mixer INCLUDES "${mixer}/include;${mixer}/include/SDL2"
  LIBS "${mixer}/lib/libSDL2_mixer.a;SDL2::SDL2")
# The desktop sources include epoxy's loader header; in the browser the GL ES 3.0 functions are linked
# directly, and this folder's epoxy/gl.h hands them over.
plugline_web_library(PkgConfig::EPOXY INCLUDES "${CMAKE_SOURCE_DIR}/engine/frontend/web/gl-headers")

# C++ exceptions are used by the content loaders.
add_compile_options(-fexceptions)
add_link_options(-fexceptions)
add_compile_definitions(PLUGLINE_WEB=1)
set(PLUGLINE_BUILD_TESTS OFF CACHE BOOL "" FORCE)
set(PLUGLINE_BUILD_BENCHMARKS OFF CACHE BOOL "" FORCE)
set(PLUGLINE_FAST_LINK OFF CACHE BOOL "" FORCE)

# The game's content (scenes, configuration, shaders, sounds and the font subset), staged by
# scripts/web.sh, goes into one data file the page downloads next to the program.
set(PLUGLINE_WEB_CONTENT "" CACHE PATH "The staged content folder packed into the browser build's data file")
add_link_options(-fexceptions -sMIN_WEBGL_VERSION=2 -sMAX_WEBGL_VERSION=2 -sALLOW_MEMORY_GROWTH=1
  -sINITIAL_MEMORY=134217728 -sENVIRONMENT=web -sEXIT_RUNTIME=0 -lidbfs.js
  "SHELL:-s EXPORTED_RUNTIME_METHODS=UTF8ToString,FS,IDBFS")
# SDL's Web Audio and its callbacks need these two runtime helpers linked in.
string(APPEND CMAKE_EXE_LINKER_FLAGS " '-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=[\"$autoResumeAudioContext\",\"$dynCall\"]'")
add_link_options("SHELL:--pre-js ${CMAKE_SOURCE_DIR}/engine/frontend/web/WebSaves.js")
if(PLUGLINE_WEB_CONTENT)
  add_link_options("SHELL:--preload-file ${PLUGLINE_WEB_CONTENT}@/content")
endif()
