#!/usr/bin/env bash
# coastglobe end to end with real keys: the globe appears, Left, Up and A
# change the picture, every screenshot shows a whole frame, Esc ends the
# program with exit code 0. Argument: the program, coastglobe.exe (run under
# Wine) or the native coastglobe.
#
# Runs on a screen of its own: a private Xvfb and, for the Win32 build, its
# own Wine server in a copy of the project's prefix, so no other test's
# window covers the globe or takes its keys.
set -euo pipefail
exe=$(realpath "$1")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/env.sh"
case "$exe" in
  *.exe) kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-coastglobe" ;;
  *) KANVO_KEEP_WINE_SERVER=1 ;;
esac
work=$(mktemp -d)
pid=""
kanvo_cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
unset DISPLAY
kanvo_private_screen 1024x768x24

cd "$work"
kanvo_launch "$exe" >stdout.txt 2>stderr.txt &
pid=$!
id=$(kanvo_wait_window "ZIDIZE ROVAVOVAZ" 30) || { echo "FAIL: no window"; exit 1; }
xdotool windowfocus "$id"
sleep 1

shot() { kanvo_client_shot "$id" "$work/$1.png"; }
# coastglobe_shot_check.py: "frame SHOT" checks a whole start frame,
# "differs A B" that two shots differ.
check() { python3 "$here/coastglobe_shot_check.py" "$@"; }
failures=0
expect() { if ! "$@"; then echo "FAIL: $*"; failures=$((failures + 1)); fi; }

# The start frame, shot again and again while the program redraws it: the
# flip shows only finished frames.
for n in $(seq 1 15); do
  shot "start$n"
  expect check frame "$work/start$n.png"
  sleep 0.1
done

hold() {
  xdotool keydown "$1"
  sleep 0.4
  xdotool keyup "$1"
  sleep 0.3
}
previous=start15
for key in Left Up a; do
  hold "$key"
  shot "after-$key"
  expect check differs "$work/$previous.png" "$work/after-$key.png"
  previous=after-$key
done

xdotool keydown Escape
sleep 0.5
xdotool keyup Escape
if ! kanvo_wait_exit "$pid" 20; then
  echo "FAIL: Esc did not end the program"
  kill "$pid" 2>/dev/null || true
  failures=$((failures + 1))
elif [ "$KANVO_EXIT_CODE" != 0 ]; then
  echo "FAIL: exit code $KANVO_EXIT_CODE"
  failures=$((failures + 1))
fi
pid=""
if [ -s stdout.txt ]; then
  echo "FAIL: the program printed:"
  cat stdout.txt
  failures=$((failures + 1))
fi
[ "$failures" = 0 ] && echo "coastglobe end to end: passed"
exit $((failures > 0))
