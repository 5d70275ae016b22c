#!/usr/bin/env bash
# Runs a command on a private Xvfb (1024 x 768, 24 bits unless
# KANVO_NATIVE_SCREEN says otherwise), so that the window tests neither need
# a desktop nor disturb one. Xvfb picks a free display itself (-displayfd):
# tests started side by side never share one.
set -euo pipefail
work=$(mktemp -d)
Xvfb -displayfd 3 -screen 0 "${KANVO_NATIVE_SCREEN:-1024x768x24}" -nolisten tcp +extension GLX \
  3>"$work/display" >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null || true; rm -rf "$work"' EXIT
for _ in $(seq 1 200); do
  [ -s "$work/display" ] && break
  kill -0 "$xvfb" 2>/dev/null || { echo "Xvfb did not start" >&2; exit 1; }
  sleep 0.05
done
[ -s "$work/display" ] || { echo "Xvfb did not start" >&2; exit 1; }
export DISPLAY=":$(head -n 1 "$work/display")"
"$@"
