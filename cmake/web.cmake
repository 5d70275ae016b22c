# The browser build: kanvo, the programs and the examples as WebAssembly
# pages, through Emscripten (configure with emcmake, as scripts/build does).
# Each program is NAME.html with NAME.js, NAME.wasm, a worker script and,
# for a program with a data folder, NAME.data; the Liberation fonts are in
# fonts/ beside them, fetched by every page at its start.
#
# Threads: the program's main runs on a worker (PROXY_TO_PTHREAD) and the
# window thread on another, so that both block as they do natively; the
# page must be served with the cross-origin isolation headers that shared
# memory needs (scripts/run --web does).
#
# What a program linking kanvo needs to be such a page (threads, the shell,
# the page's side of the backend) comes with the kanvo target
# (kanvo/backends/web), so that a project including this tree gets it too.
set(CMAKE_EXECUTABLE_SUFFIX ".html")
add_compile_options(-pthread)

# FreeType for WebAssembly, from Debian's own source of the version the
# native build uses (scripts/setup fetches it into the build folder), so
# that glyphs are rasterized by the same code.
set(KANVO_FREETYPE_SOURCE "${PROJECT_SOURCE_DIR}/build/web-deps/freetype-src" CACHE PATH
  "Debian's FreeType source, unpacked with its patches")
if(NOT EXISTS "${KANVO_FREETYPE_SOURCE}/CMakeLists.txt")
  message(FATAL_ERROR "No FreeType source at ${KANVO_FREETYPE_SOURCE}: run scripts/setup")
endif()
include(ExternalProject)
set(KANVO_FREETYPE_PREFIX "${CMAKE_BINARY_DIR}/freetype")
ExternalProject_Add(kanvo_freetype_build
  SOURCE_DIR "${KANVO_FREETYPE_SOURCE}"
  BINARY_DIR "${CMAKE_BINARY_DIR}/freetype-build"
  INSTALL_DIR "${KANVO_FREETYPE_PREFIX}"
  CMAKE_ARGS
    "-DCMAKE_TOOLCHAIN_FILE=${CMAKE_TOOLCHAIN_FILE}"
    "-DCMAKE_INSTALL_PREFIX=<INSTALL_DIR>"
    -DCMAKE_BUILD_TYPE=Release
    -DCMAKE_C_FLAGS=-pthread
    # TrueType outlines only: no compressed or colour fonts
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON
    -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
  BUILD_BYPRODUCTS "${KANVO_FREETYPE_PREFIX}/lib/libfreetype.a")
file(MAKE_DIRECTORY "${KANVO_FREETYPE_PREFIX}/include/freetype2")
add_library(kanvo_freetype STATIC IMPORTED)
set_target_properties(kanvo_freetype PROPERTIES
  IMPORTED_LOCATION "${KANVO_FREETYPE_PREFIX}/lib/libfreetype.a"
  INTERFACE_INCLUDE_DIRECTORIES "${KANVO_FREETYPE_PREFIX}/include/freetype2")
add_dependencies(kanvo_freetype kanvo_freetype_build)

# The index page, which links every program's page, and the fonts every
# page fetches (pre.js).
configure_file("${PROJECT_SOURCE_DIR}/kanvo/backends/web/index.html" "${KANVO_BIN_DIR}/index.html" COPYONLY)
file(MAKE_DIRECTORY "${KANVO_BIN_DIR}/fonts")
foreach(style Regular Bold Italic BoldItalic)
  foreach(family Mono Sans Serif)
    configure_file("/usr/share/fonts/truetype/liberation/Liberation${family}-${style}.ttf"
      "${KANVO_BIN_DIR}/fonts/Liberation${family}-${style}.ttf" COPYONLY)
  endforeach()
endforeach()
