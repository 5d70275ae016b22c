#!/usr/bin/env bash
# Makes the font set-ups of the damaged-faces test in folder $1: copies of
# the Liberation files, cut short after fontconfig has read them, so that
# its cache still lists them under their families, as a file damaged after
# its installation stays listed. The files of Liberation Mono keep their
# first 4 KB (FreeType cannot open them), those of Liberation Sans and Serif
# some of their tables (FreeType opens them with their glyphs cut off).
#   fallback.conf: the cut files and Liberation Sans Narrow, whole
#   none.conf:     the cut files alone
set -euo pipefail
out=$(realpath -m "$1")
liberation=/usr/share/fonts/truetype/liberation
rm -rf "$out"
mkdir -p "$out/damaged" "$out/whole" "$out/cache"
cp "$liberation"/Liberation{Mono,Sans,Serif}-*.ttf "$out/damaged/"
cp "$liberation"/LiberationSansNarrow-*.ttf "$out/whole/"

# conf NAME FOLDER...: a configuration of exactly these folders.
conf() {
  local name=$1 dir
  shift
  {
    echo '<?xml version="1.0"?>'
    echo '<!DOCTYPE fontconfig SYSTEM "fonts.dtd">'
    echo '<fontconfig>'
    for dir in "$@"; do echo "  <dir>$dir</dir>"; done
    echo "  <cachedir>$out/cache</cachedir>"
    echo '</fontconfig>'
  } >"$out/$name.conf"
}
conf fallback "$out/damaged" "$out/whole"
conf none "$out/damaged"

FONTCONFIG_FILE=$out/fallback.conf fc-cache "$out/damaged" "$out/whole"
# In place: the folder's time, by which fontconfig judges its cache, stays.
for file in "$out"/damaged/*.ttf; do
  case "$file" in
    */LiberationMono-*) truncate -s 4096 "$file" ;;
    *) truncate -s 60000 "$file" ;;
  esac
done

# The cut files must still be listed, or the test would test nothing.
for name in fallback none; do
  listed=$(FONTCONFIG_FILE=$out/$name.conf fc-list : family file | grep -c "$out/damaged/" || true)
  if [ "$listed" != 12 ]; then
    echo "$name.conf lists $listed of the 12 cut files:"
    FONTCONFIG_FILE=$out/$name.conf fc-list : family file
    exit 1
  fi
done
echo "made $out: 12 cut files listed by fontconfig"
