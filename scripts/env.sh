# Shared settings of the project's scripts; sourced, not run.
KANVO_ROOT=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
KANVO_BUILD=${KANVO_BUILD:-$KANVO_ROOT/build}
# kanvo_use_wine ARCH: the Wine of the Windows build at work, whose
# prefixes scripts/wineprefix makes: win32 takes the 32-bit prefixes in
# build/, where the 32-bit programs have always run; win64 the 64-bit
# prefixes in build/wine64/, which the 64-bit programs need (a 32-bit prefix
# refuses them). Sets KANVO_WINEARCH, KANVO_PREFIXES (their folder),
# WINEARCH and WINEPREFIX.
kanvo_use_wine() {
  case "$1" in
    win32) KANVO_PREFIXES=$KANVO_BUILD ;;
    win64) KANVO_PREFIXES=$KANVO_BUILD/wine64 ;;
    *)
      echo "KANVO_WINEARCH is \"$1\"; it must be win32 or win64" >&2
      return 1
      ;;
  esac
  export KANVO_WINEARCH=$1 WINEARCH=$1 WINEPREFIX=$KANVO_PREFIXES/wineprefix
}
# The 32-bit one unless KANVO_WINEARCH says otherwise, as the 64-bit tree's
# tests do.
kanvo_use_wine "${KANVO_WINEARCH:-win32}"
export WINEDEBUG=${WINEDEBUG:--all}
# No Mono or Gecko download prompts: the programs need neither.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Fails, with one line naming what is missing and what to do, unless every
# command in $@ is on the PATH. Scripts check first rather than fail half way.
kanvo_require() {
  local missing=() tool
  for tool in "$@"; do command -v "$tool" >/dev/null 2>&1 || missing+=("$tool"); done
  [ ${#missing[@]} = 0 ] && return 0
  echo "scripts/${0##*/}: not installed: ${missing[*]}; run scripts/setup first" >&2
  return 1
}

# kanvo_configure TREE CMAKE-ARGUMENTS...: configures the source tree into
# $KANVO_BUILD/TREE with Ninja when the tree is new or was last configured
# with other arguments, so that a tree made before an option changed takes
# the new one. Run from the source tree.
kanvo_configure() {
  local tree=$KANVO_BUILD/$1 stamp
  shift
  stamp=$tree/.kanvo-configured-with
  if [ ! -f "$tree/build.ninja" ] || [ "$(cat "$stamp" 2>/dev/null)" != "$*" ]; then
    cmake -S "$KANVO_ROOT" -B "$tree" -G Ninja "$@" >/dev/null
    printf '%s' "$*" >"$stamp"
  fi
}

# Starts a private Xvfb on a free display and exports DISPLAY; KANVO_XVFB_PID
# holds its process id. Screen size from $1 (default 1024x768x24).
kanvo_start_xvfb() {
  local screen=${1:-1024x768x24} n i owner
  for n in $(seq 90 199); do
    [ -e /tmp/.X11-unix/X$n ] || [ -e /tmp/.X$n-lock ] && continue
    # not holding the prefix lock (descriptor 9) for as long as it runs;
    # -noreset: by default an X server resets when its last client leaves
    # and refuses connections meanwhile, so a program started just after a
    # short-lived client such as xdotool could find no display.
    Xvfb ":$n" -screen 0 "$screen" -nolisten tcp -noreset +extension GLX >/dev/null 2>&1 9>&- &
    KANVO_XVFB_PID=$!
    for i in $(seq 1 100); do
      # Two scripts may try the same free display at the same moment: the
      # display is this one's only when its lock file names this Xvfb.
      owner=$(tr -d ' \n' 2>/dev/null <"/tmp/.X$n-lock" || true)
      if [ -e /tmp/.X11-unix/X$n ] && [ "$owner" = "$KANVO_XVFB_PID" ]; then
        export DISPLAY=":$n"
        return 0
      fi
      kill -0 "$KANVO_XVFB_PID" 2>/dev/null || break
      sleep 0.05
    done
    kill "$KANVO_XVFB_PID" 2>/dev/null || true
  done
  echo "could not start Xvfb" >&2
  return 1
}

# A private screen for the rest of the script: starts an Xvfb of size $1
# (default 1024x768x24) and has kanvo_exit_cleanup run on exit.
kanvo_private_screen() {
  kanvo_start_xvfb "${1:-1024x768x24}" || return 1
  trap kanvo_exit_cleanup EXIT
}

# The clean-up of a script with a private screen, every step of it whatever
# the steps before it did: the Wine server of $WINEPREFIX (unless
# KANVO_KEEP_WINE_SERVER=1: a prefix other programs share), then the
# script's own kanvo_cleanup where it defines one (its programs, its
# folders), then the Xvfb it started. A script may set the trap itself
# before it starts the screen.
kanvo_exit_cleanup() {
  if [ "${KANVO_KEEP_WINE_SERVER:-0}" != 1 ] && command -v wineserver >/dev/null 2>&1; then
    wineserver -k 2>/dev/null || true
  fi
  if declare -F kanvo_cleanup >/dev/null; then kanvo_cleanup || true; fi
  if [ -n "${KANVO_XVFB_PID:-}" ]; then kill "$KANVO_XVFB_PID" 2>/dev/null || true; fi
}

# Runs a program of either build in place of the current shell: a Win32 one
# (NAME.exe) under Wine, a native one as it is. Call it in a subshell (with
# & or ( )) or as a script's last command; the process id is then the
# program's.
kanvo_launch() {
  case "$1" in
    *.exe) exec wine "$@" ;;
    *) exec "$@" ;;
  esac
}

# Waits up to $2 seconds for the child process $1 to end. Returns 1 while it
# still runs; otherwise sets KANVO_EXIT_CODE to its exit code. (Not in a
# command substitution: only the shell that started a process can wait for it.)
kanvo_wait_exit() {
  local pid=$1 seconds=$2 _
  for _ in $(seq 1 $((seconds * 10))); do
    if ! kill -0 "$pid" 2>/dev/null; then
      KANVO_EXIT_CODE=0
      wait "$pid" || KANVO_EXIT_CODE=$?
      return 0
    fi
    sleep 0.1
  done
  return 1
}

# Waits (up to $2 seconds, default 20) for a window titled $1 to be mapped on
# $DISPLAY and prints its X window id.
kanvo_wait_window() {
  local title=$1 limit=${2:-20} id i
  for i in $(seq 1 $((limit * 10))); do
    id=$(xdotool search --onlyvisible --name "^$title\$" 2>/dev/null | head -n 1 || true)
    if [ -n "$id" ]; then echo "$id"; return 0; fi
    sleep 0.1
  done
  return 1
}

# Prints X window $1's place on the screen and size: "x y width height".
kanvo_window_geometry() {
  xwininfo -id "$1" | awk '/Absolute upper-left X/{x=$NF} /Absolute upper-left Y/{y=$NF}
    /Width:/{w=$NF} /Height:/{h=$NF} END{print x, y, w, h}'
}

# Prints how many pixels of the picture $1 are not black.
kanvo_lit_pixels() {
  convert "$1" -fill white +opaque black -format '%[fx:round(mean*w*h)]' info:
}

# Saves the client area of X window $1 as the PNG file $2. The X window of a
# Wine window is its client area, so its geometry is the crop of the root.
kanvo_client_shot() {
  local id=$1 out=$2 x y w h
  read -r x y w h < <(kanvo_window_geometry "$id")
  import -window root -crop "${w}x${h}+${x}+${y}" +repage "$out"
}

# Files of a Wine prefix that Wine writes only when it updates the prefix for
# another Wine version (and scripts/wineprefix makes new prefixes for another
# version): programs, libraries, code pages and themes. Copies of a prefix
# share these by hard links. Everything else, the registry files that Wine
# saves after every run above all, is copied.
KANVO_SHARED_PREFIX_FILES=(acm ax com cpl dll drv ds exe mod msstyles nls ocx sys tlb vxd)
# A file of that kind that is the prefix's own (the libraries are links to
# Wine's installed files, see scripts/wineprefix), by which a copy is known
# to share its base's files.
KANVO_PREFIX_PROBE=drive_c/windows/system32/c_1252.nls

# Makes $2 a copy of the prefix $1 (replacing any $2) that shares the files
# listed above with it. The caller holds the prefix lock.
kanvo_copy_prefix() {
  local from=$1 to=$2 attempt
  # A program running in $1 meanwhile makes and removes temporary files as
  # Wine saves its registry; a copy that met one going is made again.
  for attempt in 1 2 3; do
    if kanvo_try_copy_prefix "$from" "$to" 2>"$to.errors"; then
      rm -f "$to.errors"
      return 0
    fi
  done
  cat "$to.errors" >&2
  rm -f "$to.errors"
  return 1
}

kanvo_try_copy_prefix() {
  local from=$1 to=$2 part=$2.partial ext file
  local copied=(-type f)
  for ext in "${KANVO_SHARED_PREFIX_FILES[@]}"; do copied+=(! -iname "*.$ext"); done
  rm -rf "$part"
  cp -al "$from" "$part" || return 1
  while IFS= read -r -d '' file; do
    cp -p --remove-destination "$from/${file#"$part"/}" "$file" || return 1
  done < <(find "$part" "${copied[@]}" -print0)
  rm -rf "$to"
  mv "$part" "$to"
}

# Runs a command while holding the lock under which prefixes are made and
# copied, so that scripts and tests running side by side make each one once.
kanvo_with_prefix_lock() {
  mkdir -p "$KANVO_BUILD"
  (
    flock 9
    "$@"
  ) 9>"$KANVO_BUILD/.prefix-copy.lock"
}

# Points WINEPREFIX at a copy of the current prefix named $1, made (or made
# again, when the prefix it copies has been made again or changed its
# settings) under the prefix lock. A copy has a Wine server of its own, so it
# can serve a screen of its own.
kanvo_private_prefix() {
  kanvo_with_prefix_lock kanvo_refresh_copy "$WINEPREFIX" "$1"
  export WINEPREFIX=$1
}

kanvo_refresh_copy() {
  local base=$1 copy=$2 probe=$KANVO_PREFIX_PROBE
  # Wine would update a copy whose update time is not its base's, writing the
  # libraries through their links into every prefix sharing them: such a copy
  # is made again instead.
  if ! cmp -s "$base/.kanvo-ready" "$copy/.kanvo-ready" ||
     ! cmp -s "$base/.update-timestamp" "$copy/.update-timestamp" ||
     [ ! "$base/$probe" -ef "$copy/$probe" ]; then
    kanvo_copy_prefix "$base" "$copy"
  fi
}
