#!/usr/bin/env bash
# Draws the program's icon, a gold coin with a ruble sign, and writes it at every size the
# windows, the tray and the desktop ask for. Run once after changing the drawing; the PNGs
# are committed, so the build needs no ImageMagick.
set -euo pipefail
cd "$(dirname "$0")"

gold='#F4B400'
rim='#4A3200'
ink='#2B1D00'

# The drawing lives on a 64-unit grid, rendered at 8x and scaled down so that the edges stay
# smooth. The sign is built from filled shapes 7 units thick, so it still reads at 16 pixels.
coin="scale 8,8 fill '$gold' stroke '$rim' stroke-width 4 circle 32,32 32,3"
bowl="scale 8,8 fill '$ink' rectangle 22,14 35,38 circle 35,26 35,14"
hole="scale 8,8 fill '$gold' rectangle 29,21 35,31 circle 35,26 35,21"
bars="scale 8,8 fill '$ink' rectangle 22,12 29,52 rectangle 16,31 35,38 rectangle 16,42 38,48"

convert -size 512x512 xc:none -draw "$coin" -draw "$bowl" -draw "$hole" -draw "$bars" master.png
for size in 16 22 24 32 48 64 128; do
  convert master.png -filter Lanczos -resize ${size}x${size} -strip movira-${size}.png
done
rm master.png
