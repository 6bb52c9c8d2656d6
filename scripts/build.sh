#!/bin/sh
# Configures and builds the program and its tests in build/.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELD_CMAKE_ARGS:-} >/dev/null
cmake --build build --parallel "$(nproc)"
