#!/usr/bin/env bash
# Installs what is missing, builds, and runs the sample host program on the sample files.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo > /dev/null
cmake --build build -j "$(nproc)" --target orvic-viewer
exec build/bin/orvic-viewer "$@"
