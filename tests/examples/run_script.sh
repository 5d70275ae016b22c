#!/usr/bin/env bash
# scripts/run with an example and no display, the way a new user first runs
# one: the example must open in a private Xvfb, show its picture in the
# screenshot, and end with exit code 0 on the key scripts/run sends.
# Arguments: the source tree and the native programs' folder.
set -euo pipefail
src=$1
bin=$(realpath "$2")
source "$src/scripts/env.sh"
[ "$(realpath "$KANVO_BUILD/native/bin")" = "$bin" ] ||
  { echo "FAIL: scripts/run runs $KANVO_BUILD/native/bin, not this tree's $bin"; exit 1; }
rm -f "$KANVO_BUILD/bounce.png"
output=$(env -u DISPLAY KANVO_SHOT_DELAY=1 "$src/scripts/run" bounce 2>&1) ||
  { echo "FAIL: scripts/run bounce: $output"; exit 1; }
echo "$output"
[ "$output" = "screenshot: $KANVO_BUILD/bounce.png (exit code 0)" ] || { echo "FAIL: unexpected output"; exit 1; }
lit=$(kanvo_lit_pixels "$KANVO_BUILD/bounce.png")
size=$(identify -format '%wx%h' "$KANVO_BUILD/bounce.png")
[ "$size" = 640x480 ] && [ "$lit" -gt 10000 ] || { echo "FAIL: the screenshot is $size with $lit pixels lit"; exit 1; }
echo "ok: scripts/run bounce: a $size picture with $lit pixels lit, ended by its key"
