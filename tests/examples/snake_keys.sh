#!/usr/bin/env bash
# snake with a real key: Down pressed as soon as the window shows must turn
# the snake, whose head would otherwise run along its starting row, so that
# at frame 12 its head (light green) is below that row; Esc must then end it
# with exit code 0. Argument: the program, snake.exe (run under Wine) or the
# native snake.
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/env.sh"
case "$exe" in
  *.exe) kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-snake" ;;
  *) KANVO_KEEP_WINE_SERVER=1 ;;
esac
work=$(mktemp -d)
pid=""
kanvo_cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
unset DISPLAY
kanvo_private_screen 1024x768x24
fail() { echo "FAIL: $*"; exit 1; }

# The frame is held in the window (examples/picture.h) until a key ends it.
(cd "$work" && KANVO_PICTURE_FRAME=12 kanvo_launch "$exe" >/dev/null 2>&1) &
pid=$!
id=$(kanvo_wait_window "kanvo snake" 30) || fail "no window"
xdotool windowfocus --sync "$id" key Down
sleep 3  # twelve frames of 120 ms, and time to spare
kanvo_client_shot "$id" "$work/shot.png"
# The head's box: every pixel of the head's colour, light green.
box=$(convert "$work/shot.png" -fill black +opaque "rgb(144,238,144)" -format '%@' info:)
echo "the head: $box"
top=${box##*+}
[ -n "$top" ] && [ "$top" -ge 260 ] || fail "the head is at $box, not below its starting row (y 240 to 259)"
xdotool key Escape
kanvo_wait_exit "$pid" 20 || fail "Esc did not end it"
pid=""
[ "$KANVO_EXIT_CODE" = 0 ] || fail "exit code $KANVO_EXIT_CODE"
echo "ok: the snake turned down on the key, and Esc ended it"
