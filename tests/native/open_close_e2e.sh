#!/usr/bin/env bash
# Three processes open and close their windows on one X server at once, each
# CYCLES times (the first argument): a palette mode, direct colour, and
# direct colour with text and OpenGL. Every one must end by itself with exit
# code 0 (no hang, no X error) and with its memory flat.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
probe=$1
cycles=${2:-600}
pids=()
"$probe" "$cycles" 3 & pids+=($!)
"$probe" "$cycles" 9 & pids+=($!)
"$probe" "$cycles" 9 text & pids+=($!)
failed=0
for pid in "${pids[@]}"; do
  if ! kanvo_wait_exit "$pid" 600; then
    echo "process $pid did not end"
    kill -9 "$pid" 2>/dev/null || true
    failed=1
  elif [ "$KANVO_EXIT_CODE" != 0 ]; then
    echo "process $pid ended with exit code $KANVO_EXIT_CODE"
    failed=1
  fi
done
exit $failed
