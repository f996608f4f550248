#!/usr/bin/env bash
# Renders the program's icon, movira.svg, at every size the windows, the tray and the desktop
# ask for. Run after changing the drawing; the PNGs are committed, so the build needs no
# renderer. rsvg-convert comes from librsvg2-bin.
set -euo pipefail
cd "$(dirname "$0")"

for size in 16 22 24 32 48 64 128 256; do
  rsvg-convert --width "$size" --height "$size" movira.svg --output "movira-$size.png.new"
  mv -f "movira-$size.png.new" "movira-$size.png"
done
