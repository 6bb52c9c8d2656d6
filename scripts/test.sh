#!/bin/sh
# Installs what is missing, then builds and runs every test twice: in the
# release build (build/), and in a Debug build with AddressSanitizer,
# UndefinedBehaviorSanitizer and leak checks (build-asan/). Both builds treat
# compiler warnings as errors. Fails when any test fails in either.
# VELD_JOBS sets how many compilers and tests run at once (default: every core).
set -e
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="${VELD_JOBS:-$(nproc)}"

sh scripts/setup-debian.sh

# Every temporary folder of the tests goes under one folder of this run,
# removed at the end: a test that crashes cannot clean up after itself.
# The test cupsd runs its jobs as its own user, which must reach the folder.
tmp="$(mktemp -d)"
chmod 755 "$tmp"
trap 'rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM
export TMPDIR="$tmp"
export QT_QPA_PLATFORM=offscreen

failed=""

# Full debug information costs most of the build's time on a small machine;
# the test build keeps line tables only, enough for a failure's backtrace.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELD_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build --parallel "$jobs"
(cd build && ctest --output-on-failure --parallel "$jobs") || failed="$failed release"

cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELD_SANITIZE=ON -DVELD_WERROR=ON \
  -DCMAKE_CXX_FLAGS_DEBUG="-g1" >/dev/null
cmake --build build-asan --parallel "$jobs"
(
  cd build-asan
  export ASAN_OPTIONS=detect_leaks=1:detect_stack_use_after_return=1:strict_string_checks=1
  export LSAN_OPTIONS="suppressions=$root/tests/lsan.supp:print_suppressions=0"
  export UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1
  ctest --output-on-failure --parallel "$jobs"
) || failed="$failed sanitizer"

if [ -n "$failed" ]; then
  echo "Tests failed in:$failed" >&2
  exit 1
fi
