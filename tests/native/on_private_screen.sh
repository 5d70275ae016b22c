#!/usr/bin/env bash
# Runs a command on a private Xvfb (1024 x 768, 24 bits unless
# KANVO_NATIVE_SCREEN says otherwise), so that the window tests neither need
# a desktop nor disturb one.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
kanvo_start_xvfb "${KANVO_NATIVE_SCREEN:-1024x768x24}"
trap 'kill "$KANVO_XVFB_PID" 2>/dev/null || true' EXIT
"$@"
