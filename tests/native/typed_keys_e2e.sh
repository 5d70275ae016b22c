#!/usr/bin/env bash
# Types every key of typed_keys.txt into the input probe, each followed by
# an 'x', then 'q', and compares the byte stream with typed_keys.expected:
# what the Win32 build's probe received under Wine for the same keys.
#   typed_keys_e2e.sh PROBE             checks a native probe
#   typed_keys_e2e.sh PROBE --record    records the expected stream with the
#                                       Win32 probe under Wine
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
source "$here/../../scripts/env.sh"
probe=$1
launcher=()
if [ "${2:-}" = --record ]; then launcher=(wine); fi

source "$(dirname "$0")/../win32/probe_session.sh"

probe_start keys "kanvo typed keys $$" "${launcher[@]}" "$probe"
while read -r key; do
  case "$key" in ''|'#'*) continue ;; esac
  xdotool key "$key"
  sleep 0.15
  xdotool key x
  sleep 0.15
done <"$here/typed_keys.txt"
xdotool key q
probe_finish

got=$(tr -d '\r' <"$work/out" | paste -sd' ')
if [ "${2:-}" = --record ]; then
  echo "$got" >"$here/typed_keys.expected"
  echo "recorded"
  exit 0
fi
expected=$(cat "$here/typed_keys.expected")
if [ "$got" != "$expected" ]; then
  echo "expected: $expected"
  echo "got:      $got"
  exit 1
fi
echo "typed keys: ok"
