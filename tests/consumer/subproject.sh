#!/usr/bin/env bash
# kanvo inside a user's own CMake project, with no install step: the README's
# own lines from its section "Use kanvo in your CMake project", run as they
# are written there (only /path/to/kanvo stands for the source tree), each
# building the README's first program together with kanvo, which then runs
# until a key ends it. The same project also builds a program that checks the
# input modules' start-up, which runs, and empty programs linked with one
# module each, which must keep that module's start-up: the link behaviour of
# the installed package.
# Arguments: the source tree, a work folder, the build (native, win32 or
# win64) and the ways to include kanvo (fetch: FetchContent, subdirectory:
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
  *) fail "unknown build $kind" ;;
esac

readme_blocks "$src/README.md" "Use kanvo in your CMake project"
[ "${#blocks[@]}" = 2 ] ||
  fail "the README's section holds ${#blocks[@]} command blocks, not 2 (FetchContent, add_subdirectory): update this test"

# Each program on a screen of its own (under Wine with a Wine server of its
# own).
if [ "$kind" = native ]; then
  KANVO_KEEP_WINE_SERVER=1
else
  kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-subproject"
fi
unset DISPLAY
kanvo_private_screen 1024x768x24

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
    printf 'cmake_minimum_required(VERSION 3.25)\nproject(hello CXX)\n%s' "$lines"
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

  run_hello 1000 15 "$project/build/hello$exe" "${launcher[@]}"
  out=$("${launcher[@]}" "$project/build/consumer$exe" 2>/dev/null) || fail "$way: consumer: $out"
  out=${out//$'\r'/}
  [ "$out" = "consumer ok" ] || fail "$way: consumer: $out"
  echo "ok: $way: consumer: $out"
  for module in graphics keyboard mouse; do
    check_startup "$nm" "$project/build/startup_$module$exe" "$module"
  done
done
echo "kanvo as a subproject ($kind: ${ways[*]}): passed"
