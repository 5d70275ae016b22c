#!/usr/bin/env bash
# The installed package as a user meets it. First the README's own commands,
# taken from its section "Use kanvo in your own program" and run as they are
# written there (only /opt/kanvo and build/win32 stand for this test's
# folders, and for the 64-bit build the compiler the README names for it):
# the install command, the CMake lines and the pkg-config command, each
# building the README's first program, which then runs under Wine until a
# key ends it. Then, built with find_package and with pkg-config, a program
# that checks the input modules' start-up runs under Wine, and empty programs
# linked with one module each must keep that module's start-up.
# Arguments: the source tree, the Windows build folder and its kind (win32
# or win64).
set -euo pipefail
src=$1
build=$2
kind=$3
source "$src/scripts/env.sh"
source "$src/tests/consumer/readme_hello.sh"
source "$src/tests/consumer/startup.sh"
work=$build/consumer
rm -rf "$work"
mkdir -p "$work"
xvfb=""
cleanup() {
  if [ -n "$xvfb" ]; then
    wineserver -k 2>/dev/null || true
    kill "$xvfb" 2>/dev/null || true
  fi
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

case "$kind" in
  win32) toolchain=$src/cmake/mingw-i686.cmake cross=i686-w64-mingw32 readme_words=() ;;
  win64)
    toolchain=$src/cmake/mingw-x86_64.cmake cross=x86_64-w64-mingw32
    readme_words=(i686-w64-mingw32-g++-posix x86_64-w64-mingw32-g++-posix)
    # what the README tells a user of the 64-bit build to take instead
    section=$(awk '/^## / { inside = ($0 == "## Use kanvo in your own program"); next } inside' "$src/README.md")
    for word in build/win64 cmake/mingw-x86_64.cmake x86_64-w64-mingw32-g++-posix; do
      grep -qF "$word" <<<"$section" || fail "the README's section does not name $word for 64-bit Windows"
    done
    ;;
  *) fail "unknown kind $kind" ;;
esac
readme_build_hello "Use kanvo in your own program" build/win32 "$build" -DCMAKE_TOOLCHAIN_FILE="$toolchain"

# the documents and licences, where the README says
docs=$work/prefix/share/doc/kanvo
for file in README.md CHANGELOG.md LICENSE LICENSES/DATA.md LICENSES/GSHHG.txt \
    LICENSES/LGPL-3.0.txt LICENSES/GPL-3.0.txt docs/api.md; do
  cmp -s "$docs/$file" "$src/$file" || fail "$docs/$file is missing or differs from $file"
done

# Each hello.exe on a screen and Wine server of its own: the house and the box
# must show, and a key must end it with exit code 0.
shared_display=${DISPLAY:-}
kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-consumer"
unset DISPLAY
kanvo_start_xvfb 1024x768x24
xvfb=$KANVO_XVFB_PID
for exe in "$work/readme-cmake/build/hello.exe" "$work/readme-pc/hello.exe"; do
  run_hello 5000 15 "$exe" wine
done
wineserver -k 2>/dev/null || true
kill "$xvfb" 2>/dev/null || true
xvfb=""

# The start-up checks on the shared screen (or one of wine-run's own).
if [ -n "$shared_display" ]; then export DISPLAY=$shared_display; else unset DISPLAY; fi

cmake -S "$src/tests/consumer" -B "$work/cmake" -G Ninja \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain" \
  -DCMAKE_PREFIX_PATH="$work/prefix" >/dev/null
cmake --build "$work/cmake" >/dev/null

export PKG_CONFIG_PATH=$work/prefix/lib/pkgconfig
export PKG_CONFIG_LIBDIR=$PKG_CONFIG_PATH
# shellcheck disable=SC2046
"$cross-g++-posix" -static -o "$work/consumer-pc.exe" "$src/tests/consumer/consumer.cpp" \
  $(pkg-config --cflags --libs kanvo-mouse kanvo-keyboard)

for module in graphics keyboard mouse; do
  pc=kanvo-$module
  [ "$module" = graphics ] && pc=kanvo
  # shellcheck disable=SC2046
  "$cross-g++-posix" -static -o "$work/startup-pc-$module.exe" "$src/tests/consumer/startup.cpp" \
    $(pkg-config --cflags --libs "$pc")
  check_startup "$cross-nm" "$work/cmake/startup_$module.exe" "$module"
  check_startup "$cross-nm" "$work/startup-pc-$module.exe" "$module"
done

export KANVO_UNMANAGED=1
for exe in "$work/cmake/consumer.exe" "$work/consumer-pc.exe"; do
  out=$("$src/scripts/wine-run" "$exe")
  out=${out//$'\r'/}  # the Windows console ends lines with CR LF
  echo "$exe: $out"
  [ "$out" = "consumer ok" ]
done
