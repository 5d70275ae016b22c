#!/usr/bin/env bash
# scripts/wine-run cleans up after itself whatever happens: the Xvfb it starts
# is gone when it returns, also when the program fails or the Wine server
# refuses to stop, and it passes on the program's exit code. It never stops
# an X server it did not start. Wine itself is replaced here by stand-ins that
# report what they saw and end as told.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
source "$root/scripts/env.sh"
work=$(mktemp -d)
own_xvfb=""
cleanup() {
  if [ -n "$own_xvfb" ]; then kill "$own_xvfb" 2>/dev/null || true; fi
  rm -rf "$work"
}
trap cleanup EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# Stand-ins: wine notes its display's X server (from the server's lock file)
# and its prefix, then ends with FAKE_WINE_RC; wineserver notes its arguments
# and ends with FAKE_WINESERVER_RC.
mkdir "$work/bin"
cat >"$work/bin/wine" <<'SH'
#!/usr/bin/env bash
tr -d ' \n' <"/tmp/.X${DISPLAY#:}-lock" >"$FAKE_OUT/xvfb"
echo "$WINEPREFIX" >"$FAKE_OUT/prefix"
exit "${FAKE_WINE_RC:-0}"
SH
cat >"$work/bin/wineserver" <<'SH'
#!/usr/bin/env bash
echo "$*" >>"$FAKE_OUT/wineserver"
exit "${FAKE_WINESERVER_RC:-0}"
SH
chmod +x "$work/bin/wine" "$work/bin/wineserver"

# A stand-in project prefix, for the copy that KANVO_SCREEN asks for.
build=$work/build
mkdir -p "$build/wineprefix/$(dirname "$KANVO_PREFIX_PROBE")"
echo stand-in >"$build/wineprefix/.kanvo-ready"
echo 1 >"$build/wineprefix/.update-timestamp"
echo code page >"$build/wineprefix/$KANVO_PREFIX_PROBE"

gone() {
  local pid=$1 i state
  for i in $(seq 1 50); do
    state=$(sed 's/.*) //' "/proc/$pid/stat" 2>/dev/null | cut -d ' ' -f 1 || true)
    [ -z "$state" ] || [[ $state == Z* ]] && return 0
    sleep 0.1
  done
  return 1
}

# run_case NAME SCREEN DISPLAY WINE_RC WINESERVER_RC: runs wine-run and checks
# its exit code, that any Xvfb it started has ended and, with a screen of its
# own, that it ran in the prefix copy and asked its Wine server to stop.
run_case() {
  local name=$1 screen=$2 display=$3 wine_rc=$4 server_rc=$5 rc=0 xvfb
  local out=$work/$name before=$failures
  mkdir "$out"
  env -u DISPLAY ${display:+DISPLAY=$display} PATH="$work/bin:$PATH" KANVO_BUILD="$build" \
    KANVO_SCREEN="$screen" FAKE_OUT="$out" FAKE_WINE_RC="$wine_rc" \
    FAKE_WINESERVER_RC="$server_rc" "$root/scripts/wine-run" program.exe \
    >"$out/log" 2>&1 || rc=$?
  [ "$rc" = "$wine_rc" ] || fail "$name: exit code $rc, expected $wine_rc: $(cat "$out/log")"
  xvfb=$(cat "$out/xvfb" 2>/dev/null || true)
  if [ -z "$xvfb" ]; then
    fail "$name: the program did not run on an X server"
    return
  fi
  if [ -n "$display" ]; then
    [ "$xvfb" = "$own_xvfb" ] || fail "$name: ran on X server $xvfb, not on $display"
    kill -0 "$own_xvfb" 2>/dev/null || fail "$name: stopped the X server of $display"
  else
    [ "$xvfb" != "$own_xvfb" ] || fail "$name: did not start an X server of its own"
    gone "$xvfb" || fail "$name: left its Xvfb (process $xvfb) running"
  fi
  if [ -n "$screen" ]; then
    [ "$(cat "$out/prefix")" = "$build/wineprefix-$screen" ] ||
      fail "$name: ran in $(cat "$out/prefix"), not in the prefix copy"
    grep -qx -- '-k' "$out/wineserver" 2>/dev/null || fail "$name: did not stop its Wine server"
  fi
  [ "$failures" != "$before" ] || echo "ok: $name"
}

kanvo_start_xvfb 640x480x24
own_xvfb=$KANVO_XVFB_PID
given=$DISPLAY

#        name                    screen       display  wine  wineserver
run_case screen_server_fails     320x240x24   ""       0     1
run_case screen_program_fails    320x240x24   ""       3     0
run_case screen_both_fail        320x240x24   ""       5     1
run_case no_display              ""           ""       0     0
run_case no_display_program_fails ""          ""       4     0
run_case given_display           ""           "$given" 2     1

[ "$failures" = 0 ] && echo "wine-run: passed"
exit $((failures > 0))
