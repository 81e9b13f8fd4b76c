#!/usr/bin/env bash
# Renders the program's window icon from the SVG (ImageMagick).
set -euo pipefail
cd "$(dirname "$0")/../packaging"
convert -background none io.github.impellertrim.Impeller.svg -resize 64x64 -strip io.github.impellertrim.Impeller-64.png
