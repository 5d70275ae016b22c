#!/usr/bin/env bash
# kanvo inside a user's own CMake project, with no install step: the README's
# own lines from its section "Use kanvo in your CMake project", run as they
# are written there (only /path/to/kanvo stands for the source tree), each
# building the README's first program together with kanvo, which then runs
# until a key ends it. The same project also builds a program that checks the
# input modules' start-up, which runs, and empty programs linked with one
# module each, which must keep that module's start-up: the link behaviour of
# the installed package.
# In the browser build the programs are pages, run in headless Chromium on
# the headless backend, where hello's wait for a key ends as a closed
# window's does; a page keeps no symbol names to look for, so there the
# consumer's check of the input modules' start-up stands for the empty
# programs'.
# Arguments: the source tree, a work folder, the build (native, win32, win64
# or web) and the ways to include kanvo (fetch: FetchContent, subdirectory:
# add_subdirectory).
set -euo pipefail
src=$1
work=$2
kind=$3
shift 3
ways=("$@")
source "$src/scripts/env.sh"
source "$src/tests/consumer/readme_hello.sh"
source "$src/tests/consumer/startup.sh"
rm -rf "$work"
mkdir -p "$work"
pid=""
kanvo_cleanup() { if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; }
trap kanvo_exit_cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

case "$kind" in
  native) configure=() launcher=() nm=nm exe= ;;
  win32) configure=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake") launcher=(wine) nm=i686-w64-mingw32-nm exe=.exe ;;
  win64) configure=(-DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-x86_64.cmake") launcher=(wine) nm=x86_64-w64-mingw32-nm exe=.exe ;;
  web)
    configure=(-DCMAKE_TOOLCHAIN_FILE=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
      -DKANVO_FREETYPE_SOURCE="$KANVO_BUILD/web-deps/freetype-src")
    launcher=() nm= exe=.html
    export NODE_PATH=/usr/share/nodejs ;;
  *) fail "unknown build $kind" ;;
esac

readme_blocks "$src/README.md" "Use kanvo in your CMake project"
[ "${#blocks[@]}" = 2 ] ||
  fail "the README's section holds ${#blocks[@]} command blocks, not 2 (FetchContent, add_subdirectory): update this test"

# Each program on a screen of its own (under Wine with a Wine server of its
# own).
if [ "$kind" = win32 ] || [ "$kind" = win64 ]; then
  kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-subproject"
else
  KANVO_KEEP_WINE_SERVER=1
fi
if [ "$kind" != web ]; then
  unset DISPLAY
  kanvo_private_screen 1024x768x24
fi

# page PAGE: runs the page (the build's PAGE.html) to its end on the
# headless backend and prints what it printed; fails when it does not end
# with exit code 0.
page() {
  node "$src/tests/web/run_page.cjs" "$project/build" "$1" "?KANVO_BACKEND=headless" 60 ||
    fail "$way: $1 in the browser did not end with exit code 0"
}

for way in "${ways[@]}"; do
  case "$way" in
    fetch) lines=${blocks[0]} ;;
    subdirectory) lines=${blocks[1]} ;;
    *) fail "unknown way $way" ;;
  esac
  lines=${lines//\/path\/to\/kanvo/$src}
  project=$work/$way
  mkdir -p "$project"
  cp "$src/examples/hello.cpp" "$src/tests/consumer/consumer.cpp" "$src/tests/consumer/startup.cpp" \
    "$project/"
  # add_subdirectory(kanvo) takes kanvo's source tree in the project's folder
  ln -s "$src" "$project/kanvo"
  echo "README, $way: $lines"
  {
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(hello CXX)\n'
    # the README's line for pages
    if [ "$kind" = web ]; then printf 'set(CMAKE_EXECUTABLE_SUFFIX ".html")\n'; fi
    printf '%s' "$lines"
    printf 'add_executable(consumer consumer.cpp)\n'
    printf 'target_link_libraries(consumer PRIVATE kanvo::graphics kanvo::keyboard kanvo::mouse)\n'
    printf 'foreach(module graphics keyboard mouse)\n'
    printf '  add_executable(startup_${module} startup.cpp)\n'
    printf '  target_link_libraries(startup_${module} PRIVATE kanvo::${module})\n'
    printf 'endforeach()\n'
  } >"$project/CMakeLists.txt"
  cmake -S "$project" -B "$project/build" -G Ninja "${configure[@]}" >"$project/configure.log" 2>&1 ||
    fail "$way: configuring failed: $(tail -n 20 "$project/configure.log")"
  # the tree inside another project builds the library and nothing else
  for target in host_tests mapplot texglobe coastglobe api_lifecycle kanvo_program_bench; do
    ! grep -q "^$target:" < <(ninja -C "$project/build" -t targets all) ||
      fail "$way: kanvo's tree builds $target inside another project"
  done
  cmake --build "$project/build" >"$project/build.log" 2>&1 ||
    fail "$way: building failed: $(tail -n 20 "$project/build.log")"

  if [ "$kind" = web ]; then
    # the README's word: the fonts kanvo copied, beside the pages
    fonts=$(find "$project/build" -path '*/bin/fonts/LiberationSans-Regular.ttf' | head -n 1)
    [ -n "$fonts" ] || fail "$way: kanvo copied no fonts"
    cp -r "$(dirname "$fonts")" "$project/build/fonts"
    page hello >/dev/null
    echo "ok: $way: hello ran in the browser"
    out=$(page consumer)
  else
    run_hello 1000 15 "$project/build/hello$exe" "${launcher[@]}"
    out=$("${launcher[@]}" "$project/build/consumer$exe" 2>/dev/null) || fail "$way: consumer: $out"
  fi
  out=${out//$'\r'/}
  [ "$out" = "consumer ok" ] || fail "$way: consumer: $out"
  echo "ok: $way: consumer: $out"
  if [ -n "$nm" ]; then
    for module in graphics keyboard mouse; do
      check_startup "$nm" "$project/build/startup_$module$exe" "$module"
    done
  fi
done
echo "kanvo as a subproject ($kind: ${ways[*]}): passed"
