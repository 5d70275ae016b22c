#!/usr/bin/env bash
# The native package as a user on Linux meets it: the README's commands from
# its section "Use kanvo in your own Linux program", run as they are written
# there (only /opt/kanvo and build/native stand for this test's folders):
# the install command, the CMake lines and the pkg-config command, each
# building the README's first program, which then runs on a private screen
# until a key ends it. Then, built with find_package and with pkg-config, a
# program that checks the input modules' start-up runs, and empty programs
# linked with one module each must keep that module's start-up.
# Arguments: the source tree and the native build folder.
set -euo pipefail
src=$1
build=$2
source "$src/scripts/env.sh"
source "$src/tests/consumer/readme_hello.sh"
source "$src/tests/consumer/startup.sh"
work=$build/consumer
rm -rf "$work"
mkdir -p "$work"
pid=""
kanvo_cleanup() { if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; }
KANVO_KEEP_WINE_SERVER=1
trap kanvo_exit_cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

readme_build_hello "Use kanvo in your own Linux program" build/native "$build"

# Each hello on a private screen: the house must show, and a key must end it
# with exit code 0.
unset DISPLAY
kanvo_private_screen 1024x768x24
for exe in "$work/readme-cmake/build/hello" "$work/readme-pc/hello"; do
  run_hello 1000 10 "$exe"
done

cmake -S "$src/tests/consumer" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null
export PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig
# shellcheck disable=SC2046
g++ -o "$work/consumer-pc" "$src/tests/consumer/consumer.cpp" \
  $(pkg-config --cflags --libs kanvo-mouse kanvo-keyboard)
for exe in "$work/cmake/consumer" "$work/consumer-pc"; do
  out=$("$exe") || fail "$exe: $out"
  [ "$out" = "consumer ok" ] || fail "$exe: $out"
  echo "ok: $exe: $out"
done
for module in graphics keyboard mouse; do
  pc=kanvo-$module
  [ "$module" = graphics ] && pc=kanvo
  # shellcheck disable=SC2046
  g++ -o "$work/startup-pc-$module" "$src/tests/consumer/startup.cpp" $(pkg-config --cflags --libs "$pc")
  check_startup nm "$work/cmake/startup_$module" "$module"
  check_startup nm "$work/startup-pc-$module" "$module"
done
echo "native package: passed"
