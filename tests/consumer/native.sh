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
source "$src/tests/consumer/readme_hello.sh"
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
echo "native package: passed"
