#!/usr/bin/env bash
# The Debian packages of the native build as the README's section "Install
# the Debian packages" describes them, without installing them system-wide:
# their fields and dependencies (dpkg-deb), every path the section names in
# them, and, extracted into a scratch folder, the library used as the
# section says: the README's first program built with the section's
# pkg-config command and run until a key ends it; find_package finding the
# package, a program that checks the input modules' start-up and empty
# programs linked with one module each. Then mapplot from the programs'
# package, run in its data folder.
# Arguments: the source tree and the native build folder.
set -euo pipefail
src=$1
build=$2
source "$src/scripts/env.sh"
source "$src/tests/consumer/readme_hello.sh"
source "$src/tests/consumer/startup.sh"
work=$build/deb-test
rm -rf "$work"
mkdir -p "$work"
pid=""
kanvo_cleanup() { if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi; }
KANVO_KEEP_WINE_SERVER=1
trap kanvo_exit_cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

mapfile -t debs < <("$src/scripts/package" --no-build deb)
library="" programs=""
for deb in "${debs[@]}"; do
  case "${deb##*/}" in
    libkanvo-dev_*) library=$deb ;;
    kanvo-programs_*) programs=$deb ;;
  esac
done
[ -f "$library" ] || fail "scripts/package made no libkanvo-dev package: ${debs[*]}"
[ -f "$programs" ] || fail "scripts/package made no kanvo-programs package: ${debs[*]}"

# field DEB NAME: a control field of the package.
field() { dpkg-deb -f "$1" "$2"; }
version=$(sed -n 's/^project(kanvo VERSION \([0-9.]*\).*/\1/p' "$src/CMakeLists.txt")
for deb in "$library" "$programs"; do
  [ "$(field "$deb" Version)" = "$version" ] || fail "${deb##*/}: version $(field "$deb" Version)"
  [ "$(field "$deb" Architecture)" = "$(dpkg --print-architecture)" ] ||
    fail "${deb##*/}: architecture $(field "$deb" Architecture)"
done
echo "libkanvo-dev depends on: $(field "$library" Depends)"
echo "kanvo-programs depends on: $(field "$programs" Depends)"
# depends DEB PACKAGE...: each package is one of DEB's dependencies.
depends() {
  local deb=$1 package
  shift
  for package in "$@"; do
    tr ',|' '\n\n' <<<"$(field "$deb" Depends)" | sed 's/ *(.*//; s/^ *//' | grep -qx "$package" ||
      fail "${deb##*/} does not depend on $package"
  done
}
depends "$library" libsdl2-dev libfontconfig-dev libfreetype-dev libosmesa6-dev libglu1-mesa-dev libgl-dev
depends "$programs" libsdl2-2.0-0 libfontconfig1 libfreetype6 libosmesa6

# Every path the README's section names is in one of the packages, and the
# section names the development packages the library depends on.
section=$(awk '/^## / { inside = ($0 == "## Install the Debian packages"); next } inside' "$src/README.md")
[ -n "$section" ] || fail "the README has no section \"Install the Debian packages\""
listing=$( (dpkg-deb -c "$library"; dpkg-deb -c "$programs") | awk '{ print $6 }' | sed 's|^\.||; s|/$||')
paths=$(grep -o '`/usr/[^`]*`' <<<"$section" | tr -d '`' | sort -u)
[ -n "$paths" ] || fail "the README's section names no path"
for path in $paths; do
  grep -qx "$path" <<<"$listing" || fail "the README names $path, which neither package holds"
done
for file in /usr/include/kanvo/graphics.h /usr/lib/libkanvo.a /usr/lib/cmake/kanvo/kanvoConfig.cmake \
    /usr/lib/pkgconfig/kanvo-keyboard.pc /usr/share/doc/kanvo/LICENSE /usr/bin/mapplot \
    /usr/share/kanvo/mapplot/GLOB.DAT; do
  grep -qx "$file" <<<"$listing" || fail "the packages do not hold $file"
done
echo "ok: the packages hold the $(wc -w <<<"$paths") paths the README names"

# The library, extracted, as the README says to use it.
root=$work/root
dpkg-deb -x "$library" "$root"
dpkg-deb -x "$programs" "$root"
readme_blocks "$src/README.md" "Install the Debian packages"
[ "${#blocks[@]}" = 3 ] ||
  fail "the section holds ${#blocks[@]} command blocks, not 3 (install, pkg-config, programs): update this test"
pkg_config=${blocks[1]}
[[ $pkg_config == *pkg-config* ]] || fail "the section's second block is not the pkg-config command: $pkg_config"
echo "README, pkg-config: $pkg_config"
mkdir "$work/readme-pc"
cp "$src/examples/hello.cpp" "$work/readme-pc/"
(cd "$work/readme-pc" &&
  PKG_CONFIG_PATH=$root/usr/lib/pkgconfig \
    bash -euo pipefail -c "$pkg_config")

cmake -S "$src/tests/consumer" -B "$work/cmake" -G Ninja -DCMAKE_PREFIX_PATH="$root/usr" >/dev/null
cmake --build "$work/cmake" >/dev/null
for module in graphics keyboard mouse; do
  check_startup nm "$work/cmake/startup_$module" "$module"
done

unset DISPLAY
kanvo_private_screen 1024x768x24
run_hello 1000 10 "$work/readme-pc/hello"
out=$("$work/cmake/consumer") || fail "consumer: $out"
[ "$out" = "consumer ok" ] || fail "consumer: $out"
echo "ok: consumer: $out"

# mapplot from the programs' package, in its data folder: the map shows and
# a key ends it with exit code 0.
(cd "$root/usr/share/kanvo/mapplot" && exec "$root/usr/bin/mapplot" >"$work/mapplot.out" 2>&1) &
pid=$!
id=$(kanvo_wait_window ZEZIZ 30) || fail "mapplot: no window"
lit=0
for _ in $(seq 1 20); do
  kanvo_client_shot "$id" "$work/mapplot.png"
  lit=$(kanvo_lit_pixels "$work/mapplot.png")
  [ "$lit" -gt 3000 ] && break
  sleep 0.3
done
[ "$lit" -gt 3000 ] || fail "mapplot: only $lit pixels lit"
xdotool windowfocus --sync "$id" key space
kanvo_wait_exit "$pid" 10 || fail "mapplot: a key did not end it"
[ "$KANVO_EXIT_CODE" = 0 ] || fail "mapplot: exit code $KANVO_EXIT_CODE"
pid=""
echo "ok: mapplot from the package: $lit pixels lit, ended by a key"
echo "Debian packages: passed"
