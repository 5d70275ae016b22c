#!/usr/bin/env bash
# Runs a command on a private Xvfb (1024 x 768, 24 bits unless
# KANVO_NATIVE_SCREEN says otherwise), so that the window tests neither need
# a desktop nor disturb one.
set -euo pipefail
source "$(dirname "$0")/../../scripts/env.sh"
KANVO_KEEP_WINE_SERVER=1  # native programs: no Wine server to stop
kanvo_private_screen "${KANVO_NATIVE_SCREEN:-1024x768x24}"
"$@"
