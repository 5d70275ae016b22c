# Sourced by the package tests, which set src (the source tree), work (an
# empty folder of their own) and a function fail. The README's first
# program, built and run with the README's own commands.

# readme_blocks README SECTION: puts the indented code blocks of the README's
# section "## SECTION" into the array `blocks`, one command block each, as a
# user would copy them.
readme_blocks() {
  local readme=$1 section=$2
  mapfile -d '' blocks < <(awk -v heading="## $section" '
    /^## / { inside = ($0 == heading); next }
    /^```/ { fenced = !fenced; next }
    inside && !fenced && /^    / { block = block substr($0, 5) "\n"; next }
    block != "" { printf "%s%c", block, 0; block = "" }
    END { if (block != "") printf "%s%c", block, 0 }' "$readme")
}

# readme_build_hello SECTION TREE BUILD [CMAKE-ARGUMENT...]: runs the three
# command blocks of the README's section as they are written there, with only
# its build tree TREE standing for BUILD and /opt/kanvo for $work/prefix: the
# install command, then the CMake lines and the pkg-config command, each
# building examples/hello.cpp (into $work/readme-cmake/build and
# $work/readme-pc). CMAKE-ARGUMENTs go to the configure step. When the
# README says to take another word for another build, the array
# readme_words holds the word and its stand-in, which replaces it too.
readme_build_hello() {
  local section=$1 tree=$2 build=$3 i install cmake_lines pkg_config
  shift 3
  readme_blocks "$src/README.md" "$section"
  [ "${#blocks[@]}" = 3 ] ||
    fail "the README's section holds ${#blocks[@]} command blocks, not 3 (install, CMake, pkg-config): update this test"
  for i in 0 1 2; do
    blocks[i]=${blocks[i]//"$tree"/$build}
    blocks[i]=${blocks[i]//\/opt\/kanvo/$work/prefix}
    if [ -n "${readme_words[0]:-}" ]; then
      blocks[i]=${blocks[i]//"${readme_words[0]}"/${readme_words[1]}}
    fi
  done
  install=${blocks[0]} cmake_lines=${blocks[1]} pkg_config=${blocks[2]}

  echo "README, install: $install"
  (cd "$src" && bash -euo pipefail -c "$install") >/dev/null
  [ -f "$work/prefix/include/kanvo/graphics.h" ] || fail "the install command installed no headers"

  echo "README, CMake: $cmake_lines"
  mkdir "$work/readme-cmake"
  cp "$src/examples/hello.cpp" "$work/readme-cmake/"
  printf 'cmake_minimum_required(VERSION 3.25)\nproject(hello CXX)\n%s' "$cmake_lines" \
    >"$work/readme-cmake/CMakeLists.txt"
  cmake -S "$work/readme-cmake" -B "$work/readme-cmake/build" -G Ninja \
    -DCMAKE_PREFIX_PATH="$work/prefix" "$@" >/dev/null
  cmake --build "$work/readme-cmake/build" >/dev/null

  echo "README, pkg-config: $pkg_config"
  mkdir "$work/readme-pc"
  cp "$src/examples/hello.cpp" "$work/readme-pc/"
  (cd "$work/readme-pc" &&
    env -u PKG_CONFIG_PATH -u PKG_CONFIG_LIBDIR bash -euo pipefail -c "$pkg_config")
}

# run_hello FLOOR SECONDS EXE [LAUNCHER...]: runs the first program (through
# the launcher, if one is given) on the current display: its window must come
# to show more than FLOOR lit pixels, and a key must then end it within
# SECONDS with exit code 0. pid holds the program's process while it runs.
run_hello() {
  local floor=$1 seconds=$2 exe=$3 id lit=0 _
  shift 3
  [ -x "$exe" ] || fail "$exe was not built"
  "$@" "$exe" >"$work/hello.out" 2>&1 &
  pid=$!
  id=$(kanvo_wait_window "Hello kanvo" 30) || fail "$exe: no window"
  for _ in $(seq 1 20); do
    kanvo_client_shot "$id" "$work/hello.png"
    lit=$(kanvo_lit_pixels "$work/hello.png")
    [ "$lit" -gt "$floor" ] && break
    sleep 0.3
  done
  [ "$lit" -gt "$floor" ] || fail "$exe: only $lit pixels lit"
  xdotool windowfocus --sync "$id" key space
  kanvo_wait_exit "$pid" "$seconds" || { kill "$pid" 2>/dev/null; fail "$exe: a key did not end it"; }
  [ "$KANVO_EXIT_CODE" = 0 ] || fail "$exe: exit code $KANVO_EXIT_CODE"
  pid=""
  echo "ok: $exe: $lit pixels lit, ended by a key"
}
