#!/usr/bin/env bash
# Plays scripts through both players and compares the results:
#   versus.sh GDI-PLAYER RASTER-PLAYER GENERATE COMPARE SCRIPTS-FILE COUNT SEED...
# plays the file's scripts and COUNT random ones from each SEED; the GDI
# player under Wine (where Wine manages its own windows, quick to close),
# the raster player on the headless backend. Pictures of the first
# difference of each family go to the folder DIFF_PICTURES names, if any.
set -euo pipefail
gdi=$1 raster=$2 generate=$3 compare=$4 file=$5 count=$6
shift 6
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cp "$file" "$work/scripts.txt"
for seed in "$@"; do "$generate" "$count" "$seed" >> "$work/scripts.txt"; done
# Wine sees the host's root as drive Z:.
KANVO_UNMANAGED=1 "$root/scripts/wine-run" "$gdi" play "Z:$work/scripts.txt" "Z:$work/gdi.bin"
KANVO_BACKEND=headless "$raster" play "$work/scripts.txt" "$work/raster.bin"
"$compare" "$work/scripts.txt" "$work/gdi.bin" "$work/raster.bin" ${DIFF_PICTURES:+"$DIFF_PICTURES"}
