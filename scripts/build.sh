#!/bin/sh
# Configures and builds the program in build/: the till, the library it
# loads and the .xls reader it starts (the tests are built by scripts/test.sh).
# Further build targets may be named as arguments.
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELD_CMAKE_ARGS:-} >/dev/null
cmake --build build --parallel "$(nproc)" --target veldkas "$@"
