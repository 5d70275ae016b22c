#!/usr/bin/env bash
# scripts/test and scripts/run look for what they need before doing anything:
# with a tool missing from the PATH they end at once with exit code 1 and one
# line that names it and says to run scripts/setup, and leave the build folder
# untouched. The PATH here holds links to every command of the real one but
# the hidden ones.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

# path_without TOOL...: a folder of links to the commands on the PATH, but not
# to TOOL...
path_without() {
  local dir=$work/path-$RANDOM entry name hidden
  mkdir "$dir"
  IFS=: read -r -a entries <<<"$PATH"
  for entry in "${entries[@]}"; do
    [ -d "$entry" ] || continue
    for name in "$entry"/*; do
      [ -x "$name" ] && [ ! -d "$name" ] || continue
      hidden=0
      for tool in "$@"; do [ "${name##*/}" = "$tool" ] && hidden=1; done
      [ "$hidden" = 1 ] || [ -e "$dir/${name##*/}" ] || ln -s "$name" "$dir/${name##*/}"
    done
  done
  echo "$dir"
}

# check NAME "COMMAND" TOOL...: runs COMMAND (a script of the project and its
# arguments) without TOOL... and without a display.
check() {
  local name=$1 command=$2 rc=0 out lines tool build=$work/build-$1
  shift 2
  local path
  path=$(path_without "$@")
  mkdir "$build"
  # shellcheck disable=SC2086
  out=$(cd "$work" && timeout 60 env -u DISPLAY PATH="$path" KANVO_BUILD="$build" \
    "$root"/$command 2>&1) || rc=$?
  lines=$(printf '%s\n' "$out" | grep -c .) || true
  local problems=()
  [ "$rc" = 1 ] || problems+=("exit code $rc, expected 1")
  [ "$lines" = 1 ] || problems+=("$lines lines of output, expected 1")
  [[ $out == *"run scripts/setup"* ]] || problems+=("does not say to run scripts/setup")
  for tool in "$@"; do
    [[ $out == *"$tool"* ]] || problems+=("does not name $tool")
  done
  [ -z "$(ls -A "$build")" ] || problems+=("made $(ls -A "$build" | tr '\n' ' ')in the build folder")
  if [ ${#problems[@]} = 0 ]; then
    echo "ok: $name: $out"
  else
    echo "FAIL: $name: $(IFS=';'; echo "${problems[*]}")"
    echo "$out" | head -n 20 | sed 's/^/    /'
    failures=$((failures + 1))
  fi
}

#     name              command             hidden tools
check test_no_wine      "scripts/test"      wine
check test_no_x         "scripts/test"      Xvfb xdotool
check test_no_mingw     "scripts/test"      i686-w64-mingw32-g++-posix
check run_no_wine       "scripts/run --wine mapplot" wine wineserver
check run_no_xvfb       "scripts/run --wine hello" Xvfb

[ "$failures" = 0 ] && echo "prerequisites: passed"
exit $((failures > 0))
