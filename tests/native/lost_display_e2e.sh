#!/usr/bin/env bash
# The X server goes away while a program draws: the program must end at
# once, with exit code 1 and a line on standard error that says why, never
# hang.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
probe=$1
work=$(mktemp -d)
kanvo_cleanup() { rm -rf "$work"; }
kanvo_private_screen 1024x768x24
"$probe" >"$work/out" 2>"$work/err" &
pid=$!
for _ in $(seq 1 100); do
  grep -q drawing "$work/out" 2>/dev/null && break
  sleep 0.05
done
grep -q drawing "$work/out" || { echo "the probe did not start drawing"; cat "$work/err"; exit 1; }
kill "$KANVO_XVFB_PID"
if ! kanvo_wait_exit "$pid" 10; then
  kill -9 "$pid" 2>/dev/null || true
  echo "the program did not end after its display went away"
  exit 1
fi
echo "exit code $KANVO_EXIT_CODE; standard error: $(cat "$work/err")"
[ "$KANVO_EXIT_CODE" = 1 ] || { echo "expected exit code 1"; exit 1; }
grep -q "lost_display_probe: lost the connection to the display" "$work/err" || {
  echo "expected the reason on standard error"
  exit 1
}
