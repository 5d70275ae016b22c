#!/usr/bin/env bash
# Private prefix copies (kanvo_private_prefix) share Wine's own files with the
# prefix they copy, yet what runs in a copy cannot change that prefix: a
# program opening a window with OpenGL, registry writes and writes to the
# settings files of C:\windows leave every file of the copied prefix as it was
# (same inode, size and modification time), and the copy takes a few MB of
# disk beside it. The 64-bit prefixes' 32-bit files are the 32-bit prefixes'
# files, and only files of the kinds copies share are. The prefixes' copies
# of Wine's libraries are links to its installed files, and Wine never
# updates a prefix (which would write through them).
#
# The copied prefix is one of the test's own, itself a copy of the project's
# prefix, so that tests running meanwhile in the project's prefixes cannot
# change it under the test. Argument: texglobe.exe.
set -euo pipefail
exe=$(realpath "$1")
source "$(dirname "$0")/../../scripts/env.sh"
"$KANVO_ROOT/scripts/wineprefix" win32 win64 >/dev/null

base=$KANVO_PREFIXES/wineprefix-copytest-base
copy=$KANVO_PREFIXES/wineprefix-copytest
work=$(mktemp -d)
kanvo_cleanup() { rm -rf "$work" "$base" "$copy"; }
trap kanvo_exit_cleanup EXIT
fail() { echo "FAIL: $*"; exit 1; }

kanvo_with_prefix_lock kanvo_copy_prefix "$WINEPREFIX" "$base"
WINEPREFIX=$base
kanvo_private_prefix "$copy"
[ "$WINEPREFIX" = "$copy" ] || fail "WINEPREFIX is $WINEPREFIX, not the copy"

manifest() { (cd "$1" && find . -type f -printf '%i %s %T@ %P\n' | sort -k4); }
manifest "$base" >"$work/before"

# Shared: every file of the kinds Wine writes only when it updates a prefix,
# and nothing else.
shared=0
while read -r inode _ _ path; do
  if [ "$(stat -c %i "$copy/$path")" = "$inode" ]; then
    shared=$((shared + 1))
    ext=${path##*.}
    [[ " ${KANVO_SHARED_PREFIX_FILES[*]} " == *" ${ext,,} "* ]] ||
      fail "$path is shared, but Wine may write it"
  fi
done <"$work/before"
[ -f "$copy/$KANVO_PREFIX_PROBE" ] && [ "$copy/$KANVO_PREFIX_PROBE" -ef "$base/$KANVO_PREFIX_PROBE" ] ||
  fail "$KANVO_PREFIX_PROBE is not shared"
for prefix in "$base" "$copy" "$KANVO_BUILD/wine64/wineprefix"; do
  [ -L "$prefix/drive_c/windows/system32/kernel32.dll" ] ||
    fail "${prefix#"$KANVO_BUILD"/}: kernel32.dll is a file of the prefix's own, not a link"
  [ "$(cat "$prefix/.update-timestamp")" = disable ] ||
    fail "${prefix#"$KANVO_BUILD"/}: Wine may update the prefix, through the links into its own files"
done
for path in system.reg user.reg userdef.reg drive_c/windows/win.ini drive_c/windows/system.ini; do
  [ ! "$copy/$path" -ef "$base/$path" ] || fail "$path is shared"
  cmp -s "$copy/$path" "$base/$path" || fail "$path differs from the copied prefix's"
done
# Between the families: every file of the 64-bit prefix's syswow64 that is
# one of a 32-bit prefix's files is of a kind copies share; the code pages
# are.
wow=$KANVO_BUILD/wine64/wineprefix/drive_c/windows/syswow64
lib32=$KANVO_BUILD/wineprefix/drive_c/windows/system32
[ "$wow/c_1252.nls" -ef "$lib32/c_1252.nls" ] ||
  fail "the 64-bit prefix's syswow64/c_1252.nls is not the 32-bit prefix's file"
between=0
while IFS= read -r -d '' file; do
  [ "$file" -ef "$lib32/${file#"$wow"/}" ] || continue
  between=$((between + 1))
  ext=${file##*.}
  [[ " ${KANVO_SHARED_PREFIX_FILES[*]} " == *" ${ext,,} "* ]] ||
    fail "${file#"$wow"/} is shared between the 32-bit and 64-bit prefixes, but Wine may write it"
done < <(find "$wow" -type f -print0)
echo "files shared between the 32-bit and the 64-bit prefixes: $between"
extra_kb=$(du -sk "$base" "$copy" | awk 'NR == 2 { print $1 }')
echo "shared files: $shared; the copy takes $extra_kb kB beside its base"
[ "$extra_kb" -lt 20480 ] || fail "the copy takes $extra_kb kB of its own"

# Writes in the copy: the registry, the settings files, a file in system32,
# and a program run.
unset DISPLAY
kanvo_private_screen
wine reg add 'HKCU\Software\Kanvo Copy Test' /v Written /d yes /f >/dev/null 2>&1
wine reg add 'HKLM\Software\Kanvo Copy Test' /v Written /d yes /f >/dev/null 2>&1
wine cmd /c 'echo [kanvo]>>C:\windows\win.ini' >/dev/null 2>&1
wine cmd /c 'echo [kanvo]>>C:\windows\system.ini' >/dev/null 2>&1
wine cmd /c 'echo 127.0.0.2 kanvo>>C:\windows\system32\drivers\etc\hosts' >/dev/null 2>&1
# no earth.bmp: texglobe opens its window and OpenGL, then ends at once
(cd "$work" && wine "$exe") || fail "texglobe ended with exit code $?"
wineserver -w
grep -q 'Kanvo Copy Test' "$copy/user.reg" || fail "the registry write did not reach the copy"
grep -q 'kanvo' "$copy/drive_c/windows/win.ini" || fail "the win.ini write did not reach the copy"

manifest "$base" >"$work/after"
if ! diff "$work/before" "$work/after"; then
  fail "running in the copy changed the copied prefix (inode, size, time, path above)"
fi
! grep -q 'Kanvo Copy Test' "$base/user.reg" "$base/system.reg" || fail "registry written through"
echo "prefix copy: passed"
