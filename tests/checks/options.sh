#!/usr/bin/env bash
# The build options as docs/architecture.md ("Builds and options") states
# them: values outside their lists, the web platform without Emscripten and
# a sanitizer on Win32 stop the configuration with a message that names the
# option; the suites a tree registers follow from its platform and
# sanitizer. Configures scratch trees only (nothing is built).
# Arguments: the source tree and a scratch folder.
set -euo pipefail
src=$1
work=$2
rm -rf "$work"
mkdir -p "$work"
trap 'rm -rf "$work"' EXIT
failures=0
fail() {
  echo "FAIL: $*"
  failures=$((failures + 1))
}

# refused NAME WORDS ARGUMENTS...: configuring with ARGUMENTS must fail, and
# its output must hold WORDS.
refused() {
  local name=$1 words=$2 out rc=0
  shift 2
  out=$(cmake -S "$src" -B "$work/$name" -G Ninja "$@" 2>&1) || rc=$?
  if [ "$rc" = 0 ]; then
    fail "$name: configured with $*"
  elif [[ $out != *"$words"* ]]; then
    fail "$name: the error does not say \"$words\": $(grep -A3 'CMake Error' <<<"$out" | head -n 6)"
  else
    echo "ok: $name refused"
  fi
  rm -rf "${work:?}/$name"
}

refused platform_unknown 'KANVO_PLATFORM is "dos"' -DKANVO_PLATFORM=dos
refused web_without_emscripten 'KANVO_PLATFORM=web needs Emscripten' -DKANVO_PLATFORM=web
refused sanitizer_unknown 'KANVO_SANITIZE is "memory"' -DKANVO_SANITIZE=memory
refused fuzz_without_clang 'KANVO_SANITIZE=fuzz needs clang' -DKANVO_PLATFORM=none \
  -DKANVO_SANITIZE=fuzz -DCMAKE_CXX_COMPILER=g++
refused win32_on_linux 'KANVO_PLATFORM=win32 needs a Windows compiler' -DKANVO_PLATFORM=win32
refused sanitized_win32 'MinGW-w64 has no sanitizers' -DKANVO_SANITIZE=address \
  -DCMAKE_TOOLCHAIN_FILE="$src/cmake/mingw-i686.cmake"
emscripten=/usr/share/emscripten/cmake/Modules/Platform/Emscripten.cmake
refused sanitized_web 'the web platform takes none' -DKANVO_SANITIZE=address \
  -DCMAKE_TOOLCHAIN_FILE="$emscripten"
mkdir "$work/empty"
refused no_doctest 'doctest/doctest.h not found' -DKANVO_PLATFORM=none \
  -DKANVO_DOCTEST_INCLUDE_DIR="$work/empty"
refused no_stb 'stb/stb_image_write.h not found' -DKANVO_PLATFORM=none \
  -DKANVO_STB_INCLUDE_DIR="$work/empty"

# suites NAME PRESENT ABSENT ARGUMENTS...: a tree configured with ARGUMENTS
# registers tests whose names start with each word of PRESENT, and none that
# start with a word of ABSENT.
suites() {
  local name=$1 present=$2 absent=$3 tests prefix before=$failures
  shift 3
  if ! cmake -S "$src" -B "$work/$name" -G Ninja "$@" >"$work/$name.log" 2>&1; then
    fail "$name: does not configure: $(grep -A3 'CMake Error' "$work/$name.log" | head -n 6)"
    return
  fi
  tests=$(ctest --test-dir "$work/$name" -N | sed -n 's/^ *Test *#[0-9]*: //p')
  for prefix in $present; do
    grep -q "^$prefix" <<<"$tests" || fail "$name: no $prefix* test"
  done
  for prefix in $absent; do
    ! grep -q "^$prefix" <<<"$tests" || fail "$name: registers $(grep "^$prefix" <<<"$tests" | head -n 1)"
  done
  [ "$failures" != "$before" ] || echo "ok: $name: $(wc -l <<<"$tests") tests"
  rm -rf "${work:?}/$name"
}

#      name            present                          absent                               arguments
suites host_tree       "host. checks."                  "api. native. e2e. fuzz. tsan. diff." -DKANVO_PLATFORM=none -DKANVO_SANITIZE=address
suites native_address  "host. checks. api.headless. diff.raster" "api.drawing api.text native. e2e. consumer. fuzz. tsan. diff.win" -DKANVO_PLATFORM=native -DKANVO_SANITIZE=address
suites native_tree     "api. native. e2e. consumer. diff.raster" "host. checks. fuzz. tsan."      -DKANVO_PLATFORM=native
suites tsan_tree       "tsan."                          "host. api. native. fuzz."            -DKANVO_PLATFORM=none -DKANVO_SANITIZE=thread
suites web_tree        "api. api.headless. web."        "host. checks. native. e2e. diff. fuzz." \
  -DCMAKE_TOOLCHAIN_FILE="$emscripten" -DKANVO_FREETYPE_SOURCE="$src/build/web-deps/freetype-src"
suites native_no_programs "api. native."                "e2e. consumer."                      -DKANVO_PLATFORM=native -DKANVO_BUILD_PROGRAMS=OFF

[ "$failures" = 0 ] && echo "options: passed"
exit $((failures > 0))
