#!/usr/bin/env bash
# The native package as a user on Linux meets it: the README's commands from
# its section "Use kanvo in your own Linux program", run as they are written
# there (only /opt/kanvo and build/native stand for this test's folders):
# the install command, the CMake lines and the pkg-config command, each
# building the README's first program, which then runs on a private screen
# until a key ends it.
# Arguments: the source tree and the native build folder.
set -euo pipefail
src=$1
build=$2
source "$src/scripts/env.sh"
source "$src/tests/consumer/readme_blocks.sh"
work=$build/consumer
rm -rf "$work"
mkdir -p "$work"
pid=""
kanvo_cleanup() { if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; }
KANVO_KEEP_WINE_SERVER=1
trap kanvo_exit_cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The command blocks of the README's section, with the
# section's own folders replaced by this test's.
readme_blocks "$src/README.md" "Use kanvo in your own Linux program"
[ "${#blocks[@]}" = 3 ] ||
  fail "the README's section holds ${#blocks[@]} command blocks, not 3 (install, CMake, pkg-config): update this test"
for i in 0 1 2; do
  blocks[i]=${blocks[i]//build\/native/$build}
  blocks[i]=${blocks[i]//\/opt\/kanvo/$work/prefix}
done
install=${blocks[0]} cmake_lines=${blocks[1]} pkg_config=${blocks[2]}

echo "README, install: $install"
(cd "$src" && bash -euo pipefail -c "$install") >/dev/null
[ -f "$work/prefix/include/kanvo/graphics.h" ] || fail "the install command installed no headers"

echo "README, CMake: $cmake_lines"
mkdir "$work/readme-cmake"
cp "$src/examples/hello.cpp" "$work/readme-cmake/"
printf 'cmake_minimum_required(VERSION 3.25)\nproject(hello CXX)\n%s' "$cmake_lines" \
  >"$work/readme-cmake/CMakeLists.txt"
cmake -S "$work/readme-cmake" -B "$work/readme-cmake/build" -G Ninja \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/readme-cmake/build" >/dev/null

echo "README, pkg-config: $pkg_config"
mkdir "$work/readme-pc"
cp "$src/examples/hello.cpp" "$work/readme-pc/"
(cd "$work/readme-pc" &&
  env -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR bash -euo pipefail -c "$pkg_config")

# Each hello on a private screen: the house must show, and a key must end it
# with exit code 0.
unset DISPLAY
kanvo_private_screen 1024x768x24
for exe in "$work/readme-cmake/build/hello" "$work/readme-pc/hello"; do
  [ -x "$exe" ] || fail "$exe was not built"
  "$exe" >"$work/hello.out" 2>&1 &
  pid=$!
  id=$(kanvo_wait_window "Hello kanvo" 30) || fail "$exe: no window"
  lit=0
  for _ in $(seq 1 20); do
    sleep 0.3
    kanvo_client_shot "$id" "$work/hello.png"
    lit=$(convert "$work/hello.png" -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:)
    [ "$lit" -gt 1000 ] && break
  done
  [ "$lit" -gt 1000 ] || fail "$exe: only $lit pixels lit"
  xdotool windowfocus --sync "$id" key space
  rc=""
  for _ in $(seq 1 100); do
    if ! kill -0 "$pid" 2>/dev/null; then rc=0; wait "$pid" || rc=$?; break; fi
    sleep 0.1
  done
  [ -n "$rc" ] || fail "$exe: a key did not end it"
  [ "$rc" = 0 ] || fail "$exe: exit code $rc"
  pid=""
  echo "ok: $exe: $lit pixels lit, ended by a key"
done
echo "native package: passed"
