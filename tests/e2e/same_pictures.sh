#!/usr/bin/env bash
# The native and the Windows builds (32-bit and 64-bit) of mapplot and
# coastglobe must show the same picture, pixel for pixel. Each program runs
# in turn on one private screen (a Windows one under Wine); once the picture
# stands still its window is covered for a moment and shot after the
# repaint, and each Windows build's shot is compared with the native one.
# Arguments: the folder of the native programs (NAME), then per Windows build
# KIND=FOLDER: its kind (win32 or win64, whose Wine runs it) and the folder of
# its programs (NAME.exe).
set -euo pipefail
native_bin=$(realpath "$1")
shift
windows_builds=("$@")
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/env.sh"
# Wine runs in prefix copies of this test's own, whose servers the clean-up
# stops.
kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-pictures"
work=$(mktemp -d)
pid=""
kanvo_cleanup() {
  if [ -n "$pid" ]; then kill "$pid" 2>/dev/null || true; fi
  rm -rf "$work"
}
unset DISPLAY
kanvo_private_screen 1024x768x24
fail() { echo "FAIL: $*" >&2; exit 1; }

# shoot NAME TITLE ENDKEY OUT COMMAND...: runs the program in its data folder,
# waits until two shots half a second apart are the same, saves that shot,
# then ends the program with its key (held, for coastglobe's polling).
shoot() {
  local name=$1 title=$2 key=$3 out=$4 id i
  shift 4
  ( cd "$KANVO_ROOT/apps/$name/data" 2>/dev/null || cd "$work"; exec "$@" >/dev/null 2>&1 ) &
  pid=$!
  id=$(kanvo_wait_window "$title" 30) || fail "$name: no window ($*)"
  read -r left top width height < <(kanvo_window_geometry "$id")
  sleep 1
  kanvo_client_shot "$id" "$out.a.png"
  for i in $(seq 1 40); do
    sleep 0.5
    kanvo_client_shot "$id" "$out.png"
    if [ "$(compare -metric AE "$out.a.png" "$out.png" null: 2>&1 || true)" = 0 ]; then break; fi
    cp "$out.png" "$out.a.png"
  done
  # What the window shows after it has been covered is what a repaint copies
  # from the shown page. Wine draws lines straight into the window too, by
  # rules of its own that differ from its pages' by a pixel here and there,
  # so the shot compared is the one after the repaint.
  xmessage -geometry "${width}x${height}+${left}+${top}" -timeout 1 cover >/dev/null 2>&1 || true
  sleep 1
  kanvo_client_shot "$id" "$out.png"
  xdotool windowfocus --sync "$id" keydown "$key" sleep 0.5 keyup "$key"
  for i in $(seq 1 100); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
  wait "$pid" 2>/dev/null || true
  pid=""
}

failures=0
for case in "mapplot ZEZIZ space" "coastglobe ZIDIZE_ROVAVOVAZ Escape"; do
  read -r name title key <<<"$case"
  title=${title//_/ }
  shoot "$name" "$title" "$key" "$work/$name-native" "$native_bin/$name"
  size_n=$(identify -format '%wx%h' "$work/$name-native.png")
  # Two blank windows would be the same too: the picture must show something.
  mean=$(convert "$work/$name-native.png" -format '%[fx:mean]' info:)
  if awk -v m="$mean" 'BEGIN { exit !(m < 0.001) }'; then
    echo "FAIL: $name: the native window shows nothing"
    failures=$((failures + 1))
    continue
  fi
  for build in "${windows_builds[@]}"; do
    kind=${build%%=*}
    exe=$(realpath "${build#*=}")/$name.exe
    shot=$work/$name-$kind
    # a prefix copy of the build's Wine, whose server runs on this screen only
    kanvo_use_wine "$kind"
    kanvo_private_prefix "$KANVO_PREFIXES/wineprefix-pictures"
    shoot "$name" "$title" "$key" "$shot" wine "$exe"
    wineserver -k 2>/dev/null || true
    differing=$(compare -metric AE "$shot.png" "$work/$name-native.png" \
      "$shot-difference.png" 2>&1 || true)
    size_w=$(identify -format '%wx%h' "$shot.png")
    if [ "$size_w" != "$size_n" ] || [ "$differing" != 0 ]; then
      keep=${KANVO_BUILD}/same-pictures
      mkdir -p "$keep"
      cp "$work/$name-"*.png "$keep/"
      echo "FAIL: $name: $size_w ($kind) against $size_n (native), $differing pixels differ; shots in $keep"
      failures=$((failures + 1))
    else
      echo "ok: $name: $size_w, the same pixels natively and from $exe"
    fi
  done
done
exit $((failures > 0))
