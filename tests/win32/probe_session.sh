# Sourced by the end-to-end scripts that drive the input probe (this
# folder's input_e2e.sh, and the native typed-keys and drag-out scripts):
# a work folder, a private Xvfb when there is no display, and the probe
# started, ready and focused. Only the probe is ended at the end: other
# tests may share the Wine prefix.
work=$(mktemp -d)
xvfb=
probe_pid=
probe_cleanup() {
  [ -n "${probe_pid:-}" ] && kill "$probe_pid" 2>/dev/null || true
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null || true
  rm -rf "$work"
}
trap probe_cleanup EXIT
if [ -z "${DISPLAY:-}" ]; then
  kanvo_start_xvfb
  xvfb=$KANVO_XVFB_PID
fi

# probe_start MODE TITLE LAUNCHER... PROBE: runs the probe (through the
# launcher words, if any) with its output in $work/out and $work/err, waits
# for its window ($id, client pixel (x, y) at screen (ox + x, oy + y)) and
# its "ready" line, and gives it the focus.
probe_start() {
  local mode=$1 title=$2
  shift 2
  "$@" "$mode" "$title" >"$work/out" 2>"$work/err" &
  probe_pid=$!
  id=$(kanvo_wait_window "$title" 60) || { echo "no window"; cat "$work/err"; exit 1; }
  for _ in $(seq 1 100); do
    grep -q '^ready' "$work/out" && break
    sleep 0.1
  done
  grep -q '^ready' "$work/out" || { echo "probe not ready"; cat "$work/out" "$work/err"; exit 1; }
  read -r ox oy _ < <(kanvo_window_geometry "$id")
  xdotool windowfocus --sync "$id"
  sleep 0.3
}

# step COMMAND...: runs an input command and gives the probe time to see it.
step() {
  "$@"
  sleep 0.3
}

# probe_finish: once the probe has been sent its ending key, it must end
# within 10 s with exit code 0.
probe_finish() {
  if ! kanvo_wait_exit "$probe_pid" 10; then
    echo "the probe did not end; its output:"
    cat "$work/out"
    exit 1
  fi
  [ "$KANVO_EXIT_CODE" = 0 ] || { echo "probe failed"; cat "$work/err"; exit 1; }
  probe_pid=
}
