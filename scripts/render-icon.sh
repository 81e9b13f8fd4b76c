#!/usr/bin/env bash
# Renders the program's icon from the SVG (ImageMagick): the 64-pixel PNG of
# the desktop's icon theme, at 8 bits a channel, and the same pixels raw
# (RGBA), which the program carries for its windows: it shows them without
# decoding anything at start-up.
set -euo pipefail
cd "$(dirname "$0")/../packaging"
convert -background none io.github.impellertrim.Impeller.svg -resize 64x64 -strip -depth 8 \
        PNG32:io.github.impellertrim.Impeller-64.png
convert io.github.impellertrim.Impeller-64.png -depth 8 rgba:io.github.impellertrim.Impeller-64.rgba
