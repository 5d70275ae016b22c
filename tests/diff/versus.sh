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
play_gdi() {
  local status=0
  KANVO_UNMANAGED=1 "$root/scripts/wine-run" "$gdi" play "Z:$work/scripts.txt" "Z:$work/gdi.bin" \
    2>"$work/gdi.err" || status=$?
  cat "$work/gdi.err" >&2
  return $status
}
# Now and then Wine ends the process on an X error of its own making (a
# BadMatch of X_CreateGC, seen once in many runs, at no script in
# particular): the GDI side is then played once more, and fails the test if
# it fails again. Any other failure fails it at once.
if ! play_gdi; then
  grep -q "^X Error of failed request" "$work/gdi.err" || exit 1
  echo "the GDI player ended on an X error of Wine's; playing the scripts again"
  play_gdi
fi
KANVO_BACKEND=headless "$raster" play "$work/scripts.txt" "$work/raster.bin"
"$compare" "$work/scripts.txt" "$work/gdi.bin" "$work/raster.bin" ${DIFF_PICTURES:+"$DIFF_PICTURES"}
