#!/usr/bin/env bash
# The release zip holds each program beside its data file, the README with its
# change log, reference and pictures, kanvo's licence, the licences of the
# data (GSHHG's also beside coastglobe, whose table comes from it) and the
# font replacements for Wine that the README explains; the programs are the
# built ones without their debugging information.
set -euo pipefail
root=$1
zip=$("$root/scripts/package" --no-build)
listing=$(unzip -Z1 "$zip")
for entry in \
    kanvo-1.1-win32/texglobe/texglobe.exe kanvo-1.1-win32/texglobe/earth.bmp \
    kanvo-1.1-win32/mapplot/mapplot.exe kanvo-1.1-win32/mapplot/GLOB.DAT \
    kanvo-1.1-win32/coastglobe/coastglobe.exe kanvo-1.1-win32/README.md \
    kanvo-1.1-win32/docs/api.md kanvo-1.1-win32/docs/images/coastglobe.png \
    kanvo-1.1-win32/LICENSES/DATA.md kanvo-1.1-win32/LICENSE kanvo-1.1-win32/CHANGELOG.md \
    kanvo-1.1-win32/coastglobe/GSHHG.txt kanvo-1.1-win32/coastglobe/LGPL-3.0.txt \
    kanvo-1.1-win32/coastglobe/GPL-3.0.txt kanvo-1.1-win32/wine-fonts.reg; do
  grep -qx "$entry" <<<"$listing" || { echo "missing from $zip: $entry"; exit 1; }
done
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
unzip -q "$zip" -d "$work"
cmp "$work/kanvo-1.1-win32/mapplot/GLOB.DAT" "$root/apps/mapplot/data/GLOB.DAT"
cmp "$work/kanvo-1.1-win32/texglobe/earth.bmp" "$root/apps/texglobe/data/earth.bmp"
cmp "$work/kanvo-1.1-win32/LICENSE" "$root/LICENSE"
for text in GSHHG.txt LGPL-3.0.txt GPL-3.0.txt; do
  cmp "$work/kanvo-1.1-win32/coastglobe/$text" "$root/LICENSES/$text"
done
grep -q 'GNU LESSER GENERAL PUBLIC LICENSE' "$work/kanvo-1.1-win32/coastglobe/LGPL-3.0.txt" ||
  { echo "coastglobe/LGPL-3.0.txt is not the LGPL"; exit 1; }
# Each face the programs need: replaced in wine-fonts.reg, named in the README.
for face in "Courier New" "MS Sans Serif" "Times New Roman" "Arial"; do
  grep -q "^\"$face\"=\"Liberation " "$work/kanvo-1.1-win32/wine-fonts.reg" ||
    { echo "wine-fonts.reg does not replace $face"; exit 1; }
  grep -q "$face" "$work/kanvo-1.1-win32/README.md" || { echo "the README does not name $face"; exit 1; }
done
grep -q 'wine regedit wine-fonts.reg' "$work/kanvo-1.1-win32/README.md" ||
  { echo "the README does not say how to apply wine-fonts.reg"; exit 1; }
for prog in texglobe mapplot coastglobe; do
  exe=$work/kanvo-1.1-win32/$prog/$prog.exe
  # a Windows console program for i386: PE header, machine 0x14c, subsystem 3
  [ "$(head -c 2 "$exe")" = MZ ] || { echo "$prog: not an executable"; exit 1; }
  headers=$(i686-w64-mingw32-objdump -f -p "$exe")
  grep -q 'file format pei-i386' <<<"$headers" || { echo "$prog: not i386"; exit 1; }
  grep -q 'Subsystem.*00000003' <<<"$headers" || { echo "$prog: not a console program"; exit 1; }
  ! grep -qiE 'DLL Name: (libstdc|libgcc|libwinpthread)' <<<"$headers" ||
    { echo "$prog: needs a MinGW runtime DLL"; exit 1; }
done
echo "package ok: $zip"
