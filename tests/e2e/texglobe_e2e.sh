#!/usr/bin/env bash
# Runs one end-to-end case of texglobe (texglobe_e2e.py CASE PROGRAM) on a
# screen of its own: a private Xvfb and, for the Win32 build, its own Wine
# server in a copy of the project's prefix kept for these cases. No other
# test's window can then cover the globe or take its input, and these
# windows cover no other test's.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/env.sh"
case "${2:-}" in
  *.exe) kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-texglobe" ;;
  *) KANVO_KEEP_WINE_SERVER=1 ;;
esac
unset DISPLAY
kanvo_private_screen 1024x768x24
python3 "$here/texglobe_e2e.py" "$@"
