#!/usr/bin/env bash
# A program whose window does not open, or goes while it runs, must end by
# itself at once, with one line on standard error that says why and the exit
# code it gives for it; never spin for ever. Arguments: the case, the
# program (NAME.exe runs under Wine), the exit code expected.
#   no_window       a screen of 320 x 240, too small for the window (both builds)
#   no_display      DISPLAY not set (both builds: Wine then has no driver
#                   for windows)
#   absent_display  DISPLAY naming a display no server has (native)
#   lost_display    the X server ends while the program draws (native)
# The program runs in a folder of its own with its data files, so that it
# gets as far as it would in normal use.
set -euo pipefail
case_name=$1
exe=$(realpath "$2")
expected_code=$3
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/env.sh"
name=$(basename "$exe" .exe)
work=$(mktemp -d)
pid=""
kanvo_cleanup() {
  if [ -n "$pid" ] && kill -0 "$pid" 2>/dev/null; then kill -9 "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap kanvo_exit_cleanup EXIT
case "$exe" in
  *.exe) kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-nowindow" ;;
  *) KANVO_KEEP_WINE_SERVER=1 ;;
esac
if [ -d "$KANVO_ROOT/apps/$name/data" ]; then cp "$KANVO_ROOT/apps/$name/data/"* "$work/"; fi

unset DISPLAY WAYLAND_DISPLAY
case "$case_name" in
  no_window) kanvo_start_xvfb 320x240x24 ;;
  no_display) ;;
  absent_display) export DISPLAY=:65000 ;;
  lost_display) kanvo_start_xvfb 1024x768x24 ;;
  *) echo "unknown case $case_name"; exit 2 ;;
esac

cd "$work"
( kanvo_launch "$exe" >stdout.txt 2>stderr.txt ) &
pid=$!
limit=20
if [ "$case_name" = lost_display ]; then
  kanvo_wait_window "ZIDIZE ROVAVOVAZ" 30 >/dev/null || { echo "FAIL: no window"; exit 1; }
  sleep 1
  kill -0 "$pid" 2>/dev/null || { echo "FAIL: ended before its display went"; cat stderr.txt; exit 1; }
  kill "$KANVO_XVFB_PID"
  limit=10
fi
if ! kanvo_wait_exit "$pid" "$limit"; then
  echo "FAIL: $name still runs $limit s after it started ($case_name)"
  exit 1
fi
pid=""

failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
[ "$KANVO_EXIT_CODE" = "$expected_code" ] || fail "exit code $KANVO_EXIT_CODE, expected $expected_code"
[ ! -s stdout.txt ] || fail "printed on standard output: $(head -c 300 stdout.txt)"
# Wine writes CR LF; the line is the program's alone.
message=$(tr -d '\r' <stderr.txt)
[ "$(printf '%s\n' "$message" | wc -l)" = 1 ] || fail "not one line on standard error: $message"
case "$case_name" in
  no_window) pattern="^$name: cannot open a window: .*does not fit the screen" ;;
  no_display) pattern="^$name: cannot open a window: no display \(DISPLAY is not set\)$"
    [[ "$exe" == *.exe ]] && pattern="^$name: cannot open a window: the window could not be created" ;;
  absent_display) pattern="^$name: cannot open a window: cannot open the display :65000" ;;
  lost_display) pattern="^$name: lost the connection to the display" ;;
esac
printf '%s\n' "$message" | grep -Eq "$pattern" || fail "standard error does not match /$pattern/: $message"
[ "$failures" = 0 ] || exit 1
echo "passed $name $case_name: exit code $KANVO_EXIT_CODE, \"$message\""
