#!/usr/bin/env bash
# Installs what is missing, builds the sample host program and the sample skin, and renders the
# skin: `scripts/run.sh` renders every page of the sample skin into ./out and writes
# out/index.html, a gallery of all pages with a line on each from docs/sample-skin.md; any
# arguments are passed to orvic-viewer instead (`scripts/run.sh <resource-root> [layout]
# [options]`, `scripts/run.sh --help`).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
# clang where it is installed, as scripts/test.sh builds the same folder.
if command -v clang++ > /dev/null 2>&1; then export CC=clang CXX=clang++; fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target orvic-viewer
# The build assembles the sample skin beside the program: config/, scripts/ and data/ui/.
if [ "$#" -eq 0 ]; then
  # The skin's default layout (a windowed container), then every other page of it (the layered
  # dialog with buttons, the labels ...).
  build/bin/orvic-viewer build/bin --out out
  for layout in build/bin/config/layout/*.xml; do
    name=$(basename "$layout")
    [ "$name" = main.xml ] && continue
    build/bin/orvic-viewer build/bin "$name" --out out
  done
  python3 scripts/gallery.py --layouts build/bin/config/layout --out out
  exit 0
fi
exec build/bin/orvic-viewer "$@"
