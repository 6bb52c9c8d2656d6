#!/bin/sh
# Installs what is missing, builds, and runs every test through ctest.
set -e
cd "$(dirname "$0")/.."
sh scripts/setup-debian.sh
sh scripts/build.sh
cd build
QT_QPA_PLATFORM=offscreen ctest --output-on-failure --parallel "$(nproc)"
