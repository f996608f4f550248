#!/usr/bin/env bash
# Builds the Debian package into WORK_DIR (lintian must report no error) and checks what it
# installs, unpacked into a scratch folder:
#   package_test.sh SOURCE_DIR WORK_DIR
set -euo pipefail

source_dir=$(cd "${1:?usage: package_test.sh SOURCE_DIR WORK_DIR}" && pwd)
work=${2:?usage: package_test.sh SOURCE_DIR WORK_DIR}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

bash "$source_dir/packaging/build_deb.sh" "$work" >"$scratch/build.out" ||
  { cat "$scratch/build.out"; exit 1; }
deb=$(ls "$work"/movira_*_*.deb)
root=$scratch/root
dpkg-deb -x "$deb" "$root"

failures=0
check() {  # check DESCRIPTION COMMAND...
  if "${@:2}"; then :; else echo "FAILED: $1"; failures=$((failures + 1)); fi
}
# quietly COMMAND...: its output only when it fails.
quietly() { "$@" >"$scratch/said" 2>&1 || { cat "$scratch/said"; return 1; }; }

id=io.github.movira.Movira
desktop=$root/usr/share/applications/$id.desktop
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
check "the program in /usr/bin" test -x "$root/usr/bin/movira"
check "the menu entry passes desktop-file-validate" quietly desktop-file-validate "$desktop"
check "the menu entry runs movira from PATH" grep -qx 'Exec=movira' "$desktop"
check "the menu entry names the theme icon" grep -qx "Icon=$id" "$desktop"
check "the metadata passes appstreamcli validate" \
  quietly appstreamcli validate --no-net --no-color "$metainfo"
# The metadata, the menu entry and the icons together, as a software centre reads them.
check "the installed tree passes appstreamcli validate-tree" \
  quietly appstreamcli validate-tree --no-net --no-color "$root"
for lang in en ru; do
  if [ $lang = en ]; then attribute='' ; else attribute=' xml:lang="ru"'; fi
  check "a summary in $lang" grep -q "<summary$attribute>" "$metainfo"
  check "a description in $lang" grep -q "<p$attribute>" "$metainfo"
done
check "the read-me where the About window looks, uncompressed" \
  cmp -s "$source_dir/readme.htm" "$root/usr/share/doc/movira/readme.htm"
check "the manual page" test -s "$root/usr/share/man/man1/movira.1.gz"
manual=$root/usr/share/man/man1/movira.1.gz
manual_warnings=$(LC_ALL=C.UTF-8 MANWIDTH=80 man --warnings -l "$manual" 2>&1 >/dev/null)
check "the manual page renders without warnings" test -z "$manual_warnings"
# Every option the program's --help lists, the manual page describes.
# A line may name two ("-h, --help").
for option in $("$root/usr/bin/movira" --help |
  sed -n 's|^  \([-/][^ ,]*\(, [-/][^ ,]*\)*\).*|\1|p' | tr -d ','); do
  check "the manual page describes $option" zgrep -q -- "^\.B ${option//-/\\\\-}\$" "$manual"
done

# The icon: the drawing, and each PNG of the size its folder says.
icons=$root/usr/share/icons/hicolor
check "the scalable icon is the drawing" \
  cmp -s "$source_dir/src/ui/resources/movira.svg" "$icons/scalable/apps/$id.svg"
for size in 16 22 24 32 48 64 128 256; do
  png=$icons/${size}x${size}/apps/$id.png
  check "a ${size}px icon of that size" \
    test "$(identify -format '%wx%h' "$png" 2>/dev/null)" = "${size}x$size"
  # Drawn from the drawing: a PNG not rendered again after an edit of the SVG differs.
  rsvg-convert --width "$size" --height "$size" "$icons/scalable/apps/$id.svg" \
    --output "$scratch/drawn.png"
  check "the ${size}px icon is rendered from the drawing" \
    test "$(compare -metric AE "$png" "$scratch/drawn.png" null: 2>&1)" = 0
done

# Nothing starts it at login for every user; it needs the libraries, not their headers.
check "no file under /etc" test ! -e "$root/etc"
depends=$(dpkg-deb -f "$deb" Depends)
check "Depends names the Qt libraries" grep -q 'libqt6widgets6' <<<"$depends"
check "Depends names no -dev package" bash -c '! grep -q -- "-dev" <<<"$0"' "$depends"

[ $failures -eq 0 ] || { cat "$work/lintian.log"; exit 1; }
echo "package: all checks passed"
