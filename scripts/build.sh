#!/bin/sh
# Configures and builds the program in build/: the till, the library it
# loads, the .xls reader it starts, and the collation an outside SQLite tool
# loads to read the store (the tests are built by scripts/test.sh).
# Further build targets may be named as arguments (a test program, such as
# tests_sales_windows). VELD_JOBS sets how many compilers run at once
# (default: every core).
set -e
cd "$(dirname "$0")/.."
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELD_CMAKE_ARGS:-} >/dev/null
cmake --build build --parallel "${VELD_JOBS:-$(nproc)}" --target veldkas trfold "$@"
