#!/usr/bin/env bash
# A drag that leaves the window and ends outside it, and the pointer's
# return: the mouse events must be those the Win32 build's probe reported
# under Wine, where a window without the mouse captured hears nothing while
# the pointer is elsewhere. Arguments: the probe, and its launcher if any
# (wine for the Win32 one).
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
probe=$1
launcher=("${@:2}")

source "$(dirname "$0")/../win32/probe_session.sh"

probe_start mouse "kanvo drag out $$" "${launcher[@]}" "$probe"
# The pointer starts in the window, so the first move is where it appears.
step xdotool mousemove $((ox + 10)) $((oy + 10))
step xdotool mousedown 1
step xdotool mousemove $((ox + 5)) $((oy + 5))
step xdotool mousemove $((ox - 20)) $((oy + 30))   # out, across the left edge
step xdotool mousemove $((ox + 700)) $((oy + 30))  # past the right edge
step xdotool mouseup 1
step xdotool mousemove $((ox - 30)) $((oy + 40))
step xdotool mousemove $((ox + 20)) $((oy + 20))   # back in
step xdotool key q
probe_finish

# The first move, to wherever the window opened under the pointer, is left out.
got=$(tr -d '\r' <"$work/out" | tail -n +4 | paste -sd'|')
expected="event 3 0 10 10 0|current 0 10 10|event 1 1 10 10 0|current 1 10 10"
expected+="|event 3 1 5 5 0|current 1 5 5|event 3 0 20 20 0|current 0 20 20|open 1 close 0"
if [ "$got" != "$expected" ]; then
  echo "expected: $expected"
  echo "got:      $got"
  exit 1
fi
echo "drag out: ok"
