#!/usr/bin/env bash
# scripts/run --wine as a user calls it, without a display: "hello" runs the first
# example program and mapplot its map, each shown (lit pixels in the saved
# screenshot) and ended by its key with exit code 0. It runs them in a build
# folder of the test's own whose Wine prefixes have lost the font
# replacements the programs need: scripts/run has to put them back first.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
"$KANVO_ROOT/scripts/wineprefix" >/dev/null
real=$KANVO_BUILD
scratch=$real/run-script-test
cleanup() {
  local prefix
  for prefix in "$scratch"/wineprefix*; do WINEPREFIX=$prefix wineserver -k 2>/dev/null || true; done
  [ -n "${KANVO_XVFB_PID:-}" ] && kill "$KANVO_XVFB_PID" 2>/dev/null || true
  rm -rf "$scratch"
}
trap cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

# The test's build folder: copies of the project's prefixes (sharing Wine's
# files with them) and its programs.
rm -rf "$scratch"
mkdir -p "$scratch"
for name in wineprefix-fresh wineprefix wineprefix-unmanaged; do
  kanvo_with_prefix_lock kanvo_copy_prefix "$real/$name" "$scratch/$name"
done
ln -s "$real/bin" "$scratch/bin"

has_replacement() { grep -qx '"Arial"="Liberation Sans"' "$1/user.reg"; }
unset DISPLAY
kanvo_start_xvfb
for name in wineprefix wineprefix-unmanaged; do
  WINEPREFIX=$scratch/$name wine reg delete 'HKCU\Software\Wine\Fonts\Replacements' /f \
    >/dev/null 2>&1
  WINEPREFIX=$scratch/$name wineserver -w
  ! has_replacement "$scratch/$name" || fail "could not remove the replacements from $name"
done
kill "$KANVO_XVFB_PID"
KANVO_XVFB_PID=""
unset DISPLAY

for prog in hello mapplot; do
  rc=0
  out=$(KANVO_BUILD=$scratch timeout 120 "$KANVO_ROOT/scripts/run" --wine "$prog" 2>&1) || rc=$?
  [ "$rc" = 0 ] || fail "scripts/run --wine $prog: exit code $rc: $out"
  shot=$scratch/$prog.png
  [ -f "$shot" ] || fail "scripts/run $prog saved no screenshot: $out"
  lit=$(kanvo_lit_pixels "$shot")
  [ "$lit" -gt 1000 ] || fail "scripts/run $prog: only $lit pixels lit in $shot"
  echo "ok: scripts/run $prog: $lit pixels lit, exit code 0"
done
for name in wineprefix wineprefix-unmanaged; do
  has_replacement "$scratch/$name" || fail "the replacements are still missing from $name"
done
echo "scripts/run: passed"
