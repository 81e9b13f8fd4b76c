#!/usr/bin/env bash
# Renders the program's window icon from the SVG (ImageMagick), at 8 bits a
# channel: a 16-bit PNG costs the program millions of instructions to decode
# at start-up for no visible difference.
set -euo pipefail
cd "$(dirname "$0")/../packaging"
convert -background none io.github.impellertrim.Impeller.svg -resize 64x64 -strip -depth 8 \
        PNG32:io.github.impellertrim.Impeller-64.png
