# The browser build, configured by emcmake with the wasm libraries of scripts/web-deps.sh:
#   eval "$(scripts/web-deps.sh --env)"; emcmake cmake -S . -B build/web -G Ninja
# (scripts/web-build.sh does both). The game comes out as foodstall.js, .wasm and .data (the
# packed assets) beside our own index.html, service worker and manifest; the unit tests run
# under node.
set(FOODSTALL_WEB_PREFIX "$ENV{FOODSTALL_WEB_PREFIX}" CACHE PATH "The wasm libraries built by scripts/web-deps.sh")
if(NOT EXISTS "${FOODSTALL_WEB_PREFIX}/lib/libSDL2.a")
  message(FATAL_ERROR "no wasm libraries in '${FOODSTALL_WEB_PREFIX}': run scripts/web-deps.sh")
endif()
if(FOODSTALL_SANITIZE)
  message(FATAL_ERROR "the browser build has no sanitizer variant")
endif()
set(FOODSTALL_BENCH OFF CACHE BOOL "Build the benchmarks" FORCE)

# pkg-config and find_package look in the wasm libraries only, never at the host's.
set(ENV{PKG_CONFIG_LIBDIR} "${FOODSTALL_WEB_PREFIX}/lib/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")
list(APPEND CMAKE_FIND_ROOT_PATH "${FOODSTALL_WEB_PREFIX}")
list(APPEND CMAKE_PREFIX_PATH "${FOODSTALL_WEB_PREFIX}")
set(SQLite3_INCLUDE_DIR "${FOODSTALL_WEB_PREFIX}/include" CACHE PATH "")
set(SQLite3_LIBRARY "${FOODSTALL_WEB_PREFIX}/lib/libsqlite3.a" CACHE FILEPATH "")
add_library(nlohmann_json::nlohmann_json INTERFACE IMPORTED)
target_include_directories(nlohmann_json::nlohmann_json INTERFACE "${FOODSTALL_WEB_PREFIX}/include")
set(GTest_DIR "${FOODSTALL_WEB_PREFIX}/lib/cmake/GTest" CACHE PATH "")

# emscripten's tools read their configuration (the writable system library cache) from the
# environment; every compile and link gets it, so a plain `cmake --build` works too.
set(FOODSTALL_EM_CONFIG "$ENV{EM_CONFIG}" CACHE FILEPATH "The emscripten configuration of scripts/web-deps.sh")
set(FOODSTALL_NODE_PATH "$ENV{NODE_PATH}" CACHE STRING "Debian's node modules, for emscripten's tools")
set(web_env "${CMAKE_COMMAND}" -E env "EM_CONFIG=${FOODSTALL_EM_CONFIG}" "NODE_PATH=${FOODSTALL_NODE_PATH}")
list(JOIN web_env " " web_env)
set_property(GLOBAL PROPERTY RULE_LAUNCH_COMPILE "${web_env}")
set_property(GLOBAL PROPERTY RULE_LAUNCH_LINK "${web_env}")

# Coroutines are std::experimental in this libc++ (engine/portability.h); EM_ASM's $0 is not
# pedantic C++; the parts of the game that catch exceptions (JSON, file system) need them
# caught, not aborted.
add_compile_options(-fexceptions -Wno-deprecated-experimental-coroutine -Wno-dollar-in-identifier-extension)
add_link_options(-fexceptions -sALLOW_MEMORY_GROWTH=1)

# The game for the page: browser-driven frames (src/app/web), the store on IDBFS, the assets
# (sounds as Ogg Vorbis) packed into foodstall.data and mounted at /assets, and the page
# stamped with the build's version around it.
function(foodstall_web_game)
  find_program(FOODSTALL_OGGENC oggenc REQUIRED)
  find_program(FOODSTALL_RSVG rsvg-convert REQUIRED)
  file(GLOB_RECURSE asset_files CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/assets/*)
  set(staged ${CMAKE_BINARY_DIR}/assets)
  add_custom_command(OUTPUT ${staged}.stamp
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR}/assets -DDESTINATION=${staged} -DOGGENC=${FOODSTALL_OGGENC}
            -P ${CMAKE_SOURCE_DIR}/cmake/web_assets.cmake
    COMMAND ${CMAKE_COMMAND} -E touch ${staged}.stamp
    DEPENDS ${asset_files} ${CMAKE_SOURCE_DIR}/cmake/web_assets.cmake
    COMMENT "Staging the assets for the browser")
  add_custom_target(web_assets DEPENDS ${staged}.stamp)

  file(GLOB web_sources CONFIGURE_DEPENDS ${CMAKE_SOURCE_DIR}/src/app/web/*.cpp)
  add_executable(foodstall ${web_sources})
  target_link_libraries(foodstall PRIVATE app)
  add_dependencies(foodstall web_assets)
  set_property(TARGET foodstall APPEND PROPERTY LINK_DEPENDS ${staged}.stamp ${CMAKE_SOURCE_DIR}/web/pre.js)
  # Linking straight to .html fails in emscripten's html minifier at -O2; the page is our own.
  target_link_options(foodstall PRIVATE
    # The code is compiled for speed; the link's own optimiser shrinks the wasm.
    -Os
    -lidbfs.js -sFORCE_FILESYSTEM=1 -sENVIRONMENT=web
    "--preload-file=${staged}@/assets"
    "--pre-js=${CMAKE_SOURCE_DIR}/web/pre.js"
    "-sEXPORTED_FUNCTIONS=_main,_foodstall_probe"
    # SDL's Web Audio code calls these from its inline JavaScript, which the linker cannot see
    # (a file, since their names start with $, which no shell leaves alone).
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_js_functions.json"
    "-sEXPORTED_RUNTIME_METHODS=FS,ccall,UTF8ToString")

  # The page, its service worker, manifest and icons, stamped after every link.
  add_custom_target(web_page ALL
    COMMAND ${CMAKE_COMMAND} -DSOURCE=${CMAKE_SOURCE_DIR} -DBUILD=${CMAKE_BINARY_DIR} -DRSVG=${FOODSTALL_RSVG}
            -P ${CMAKE_SOURCE_DIR}/cmake/web_page.cmake
    DEPENDS foodstall
    COMMENT "Stamping the page with the build's version")

  # The empty SDL loop that bench/web/frame_time.cjs measures beside the game.
  add_executable(bench_web_empty_loop ${CMAKE_SOURCE_DIR}/bench/web/empty_loop.cpp)
  target_link_libraries(bench_web_empty_loop PRIVATE PkgConfig::SDL2)
  target_link_options(bench_web_empty_loop PRIVATE -sENVIRONMENT=web
    "-sDEFAULT_LIBRARY_FUNCS_TO_INCLUDE=@${CMAKE_SOURCE_DIR}/web/sdl_js_functions.json")
  configure_file(${CMAKE_SOURCE_DIR}/bench/web/empty_loop.html ${CMAKE_BINARY_DIR}/empty_loop.html COPYONLY)
endfunction()

# A unit test program under node: the host's files through NODERAWFS, so the tests' temporary
# folders and the source assets are where they are on the desktop. This emscripten would fetch()
# the .wasm in a node that has fetch, which fails on a file path; it compiles it in place.
function(foodstall_web_test target)
  target_link_options(${target} PRIVATE -sNODERAWFS=1 -sENVIRONMENT=node -sEXIT_RUNTIME=1 -sWASM_ASYNC_COMPILATION=0)
endfunction()
