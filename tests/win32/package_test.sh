#!/usr/bin/env bash
# The release zip holds each program beside its data file, the README with its
# change log, reference and pictures, kanvo's licence, the licences of the
# data (GSHHG's also beside coastglobe, whose table comes from it) and the
# font replacements for Wine that the README explains; the programs are the
# built ones without their debugging information, for the zip's processor.
# The 64-bit zip holds the same files as the 32-bit one.
# Arguments: the source tree and the zip's kind, win32 or win64.
set -euo pipefail
root=$1
kind=$2
case "$kind" in
  win32) format=pei-i386 tools=i686-w64-mingw32 ;;
  win64) format=pei-x86-64 tools=x86_64-w64-mingw32 ;;
  *) echo "unknown kind $kind"; exit 2 ;;
esac
top=kanvo-1.1-$kind
zip=$("$root/scripts/package" --no-build "$kind")
listing=$(unzip -Z1 "$zip")
for entry in \
    texglobe/texglobe.exe texglobe/earth.bmp mapplot/mapplot.exe mapplot/GLOB.DAT \
    coastglobe/coastglobe.exe README.md docs/api.md docs/images/coastglobe.png \
    LICENSES/DATA.md LICENSE CHANGELOG.md coastglobe/GSHHG.txt coastglobe/LGPL-3.0.txt \
    coastglobe/GPL-3.0.txt wine-fonts.reg; do
  grep -qx "$top/$entry" <<<"$listing" || { echo "missing from $zip: $top/$entry"; exit 1; }
done
if [ "$kind" = win64 ]; then
  other=$("$root/scripts/package" --no-build win32)
  if ! diff <(sed "s|^$top/||" <<<"$listing" | sort) \
      <(unzip -Z1 "$other" | sed "s|^kanvo-1.1-win32/||" | sort); then
    echo "$zip and $other do not hold the same files (above)"
    exit 1
  fi
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
cmp "$work/$top/mapplot/GLOB.DAT" "$root/apps/mapplot/data/GLOB.DAT"
cmp "$work/$top/texglobe/earth.bmp" "$root/apps/texglobe/data/earth.bmp"
cmp "$work/$top/LICENSE" "$root/LICENSE"
for text in GSHHG.txt LGPL-3.0.txt GPL-3.0.txt; do
  cmp "$work/$top/coastglobe/$text" "$root/LICENSES/$text"
done
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$work/$top/coastglobe/LGPL-3.0.txt" ||
  { echo "coastglobe/LGPL-3.0.txt is not the LGPL"; exit 1; }
# Each face the programs need: replaced in wine-fonts.reg, named in the README.
for face in "Courier New" "MS Sans Serif" "Times New Roman" "Arial"; do
  grep -q "^\"$face\"=\"Liberation " "$work/$top/wine-fonts.reg" ||
    { echo "wine-fonts.reg does not replace $face"; exit 1; }
  grep -q "$face" "$work/$top/README.md" || { echo "the README does not name $face"; exit 1; }
done
grep -q 'wine regedit wine-fonts.reg' "$work/$top/README.md" ||
  { echo "the README does not say how to apply wine-fonts.reg"; exit 1; }
for prog in texglobe mapplot coastglobe; do
  exe=$work/$top/$prog/$prog.exe
  # a Windows console program for the zip's processor: PE header, format,
  # subsystem 3
  [ "$(head -c 2 "$exe")" = MZ ] || { echo "$prog: not an executable"; exit 1; }
  headers=$("$tools-objdump" -f -p "$exe")
  grep -q "file format $format\$" <<<"$headers" || { echo "$prog: not $format"; exit 1; }
  grep -q 'Subsystem.*00000003' <<<"$headers" || { echo "$prog: not a console program"; exit 1; }
  ! grep -qiE 'DLL Name: (libstdc|libgcc|libwinpthread)' <<<"$headers" ||
    { echo "$prog: needs a MinGW runtime DLL"; exit 1; }
done
echo "package ok: $zip"
