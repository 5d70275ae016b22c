#!/usr/bin/env bash
# The release zip's programs in a Wine set-up as a new user has it: the zip
# unpacked into an empty folder and each program started there in a brand-new
# prefix, made by `wineboot --init` alone, without the project's font
# replacements, on a screen of its own. Each must show its picture (lit pixels
# in its window) and end with exit code 0 on a real key press, printing
# nothing. Then the README's command that maps the faces in such a prefix must
# set the replacements.
#
# The new prefix is scripts/wineprefix's wineprefix-fresh of the zip's kind
# (KANVO_WINEARCH), made once per build folder and never run in; each run of
# this test works in a new copy of it. Arguments: the source tree and the
# zip's kind, win32 or win64.
set -euo pipefail
root=$1
kind=$2
source "$root/scripts/env.sh"
"$root/scripts/wineprefix" >/dev/null
fresh=$KANVO_PREFIXES/wineprefix-fresh
copy=$KANVO_PREFIXES/wineprefix-fresh-run
work=$(mktemp -d)
pid=""
kanvo_cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work" "$copy"
}
trap kanvo_exit_cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# The prefix must be what wineboot made: no font replacements, no fonts
# added, and no other settings of the project.
for reg in "$fresh/user.reg" "$fresh/system.reg"; do
  if grep -q -e 'Fonts\\\\Replacements' -e 'WineDbg' -e 'X11 Driver' "$reg"; then
    echo "FAIL: $fresh is not a fresh prefix: $(basename "$reg") holds the project's settings"
    exit 1
  fi
done
if [ -n "$(find "$fresh/drive_c/windows/Fonts" -type f 2>/dev/null)" ]; then
  echo "FAIL: $fresh has fonts of its own"
  exit 1
fi

zip=$("$root/scripts/package" --no-build "$kind")
unzip -q "$zip" -d "$work"
release=$(echo "$work"/kanvo-*-"$kind")
[ -d "$release" ] || { echo "FAIL: $zip holds no kanvo-VERSION-$kind folder"; exit 1; }

kanvo_with_prefix_lock kanvo_copy_prefix "$fresh" "$copy"
export WINEPREFIX=$copy
unset DISPLAY
kanvo_private_screen 1024x768x24

# run_program PROGRAM TITLE KEY HOLD MIN_LIT: starts the unpacked program in
# its folder, waits for its window and for at least MIN_LIT lit pixels in it,
# then presses KEY (held HOLD seconds) and waits for the program to end.
run_program() {
  local prog=$1 title=$2 key=$3 hold=$4 min_lit=$5 id lit=0 i before=$failures
  local dir=$release/$prog shot=$work/$prog.png
  (cd "$dir" && exec wine "./$prog.exe" >"$work/$prog.out" 2>"$work/$prog.err") &
  pid=$!
  # the first start in a new prefix takes a while
  if ! id=$(kanvo_wait_window "$title" 90); then
    fail "$prog: no window appeared: $(head -c 500 "$work/$prog.err")"
    kill "$pid" 2>/dev/null || true
    pid=""
    return
  fi
  for i in $(seq 1 40); do
    kanvo_client_shot "$id" "$shot"
    lit=$(kanvo_lit_pixels "$shot")
    [ "$lit" -ge "$min_lit" ] && break
    sleep 0.25
  done
  [ "$lit" -ge "$min_lit" ] || fail "$prog: $lit lit pixels in its window, expected $min_lit or more"
  kill -0 "$pid" 2>/dev/null || fail "$prog: ended before a key was pressed"
  xdotool windowfocus --sync "$id" keydown "$key" sleep "$hold" keyup "$key"
  if ! kanvo_wait_exit "$pid" 15; then
    fail "$prog: still running 15 s after $key"
    kill "$pid" 2>/dev/null || true
  elif [ "$KANVO_EXIT_CODE" != 0 ]; then
    fail "$prog: exit code $KANVO_EXIT_CODE: $(head -c 500 "$work/$prog.err")"
  fi
  pid=""
  [ ! -s "$work/$prog.out" ] || fail "$prog printed: $(head -c 300 "$work/$prog.out")"
  [ "$failures" != "$before" ] || echo "ok: $prog: $lit lit pixels, ended by $key"
}

#           program     window title        key     held  lit pixels
run_program mapplot     "ZEZIZ"             space   0.1   3000
run_program texglobe    "ZIDIZE ROVAVOVAZ"  space   0.1   50000
run_program coastglobe  "ZIDIZE ROVAVOVAZ"  Escape  0.5   50000

# The README's way to give such a prefix the faces, from the unpacked folder.
if (cd "$release" && timeout 120 wine regedit wine-fonts.reg) >/dev/null 2>&1; then
  wineserver -w
  while IFS= read -r line; do
    grep -qxF "$line" "$copy/user.reg" || fail "wine regedit wine-fonts.reg did not set $line"
  done < <(grep '^"' "$release/wine-fonts.reg")
else
  fail "wine regedit wine-fonts.reg failed"
fi

[ "$failures" = 0 ] && echo "release zip in a fresh Wine prefix: passed"
exit $((failures > 0))
