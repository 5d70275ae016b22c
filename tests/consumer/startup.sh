# Sourced by the package tests, which define a function fail.

# check_startup NM EXE MODULE: EXE, an empty program linked with the module
# alone, keeps the object that holds the module's start-up: the module's
# anchor symbol is defined in it, spelt with or without the platform's
# underscore. NM is the nm of EXE's platform.
check_startup() {
  local nm=$1 exe=$2 module=$3 symbols
  [ -f "$exe" ] || fail "$exe was not built"
  symbols=$("$nm" --defined-only "$exe") || fail "$nm could not read $exe"
  if grep -Eq "[[:space:]]_?kanvo_${module}_module\$" <<<"$symbols"; then
    echo "ok: ${exe##*/} keeps the $module module's start-up"
  else
    fail "${exe##*/}: the $module module's start-up is not in the program"
  fi
}
