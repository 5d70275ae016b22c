# Sourced by the package tests: readme_blocks README SECTION puts the
# indented code blocks of the README's section "## SECTION" into the array
# `blocks`, one command block each, as a user would copy them.
readme_blocks() {
  local readme=$1 section=$2
  mapfile -d '' blocks < <(awk -v heading="## $section" '
    /^## / { inside = ($0 == heading); next }
    /^```/ { fenced = !fenced; next }
    inside && !fenced && /^    / { block = block substr($0, 5) "\n"; next }
    block != "" { printf "%s%c", block, 0; block = "" }
    END { if (block != "") printf "%s%c", block, 0 }' "$readme")
}
