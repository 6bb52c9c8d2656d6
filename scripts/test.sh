#!/bin/sh
# Installs what is missing, then builds and runs every test twice: in the
# release build (build/), under a Turkish system language, and in a Debug
# build with AddressSanitizer, UndefinedBehaviorSanitizer and leak checks
# (build-asan/). Both builds treat compiler warnings as errors. Fails when
# any test fails in either.
# VELD_JOBS sets how many compilers and tests run at once (default: every core).
set -e
cd "$(dirname "$0")/.."
root="$(pwd)"
jobs="${VELD_JOBS:-$(nproc)}"

sh scripts/setup-debian.sh

# The release build's tests run on a Turkish machine, a shop's usual
# setting: the C library's locale is tr_TR.UTF-8 there (a decimal comma for
# printf, Turkish case rules), so a file for other programs that takes the
# machine's language shows. That run has every test (the sanitizer build
# leaves out those on an X server of their own); the sanitizer build's run
# keeps the machine's own language, so the suite is tried under both.
if ! locale -a | grep -qix 'tr_TR\.utf-\?8'; then
  localedef -i tr_TR -f UTF-8 tr_TR.UTF-8 || {
    echo "Could not make the locale tr_TR.UTF-8 (localedef, package locales; as root)." >&2
    exit 1
  }
fi

# Every temporary folder of the tests goes under one folder of this run,
# removed at the end: a test that crashes cannot clean up after itself.
# The test cupsd runs its jobs as its own user, which must reach the folder.
tmp="$(mktemp -d)"
chmod 755 "$tmp"
pgbin=""
pgdata=""
stop_pg() {
  if [ -n "$pgdata" ] && [ -f "$pgdata/postmaster.pid" ]; then
    as_pg "$pgbin/pg_ctl" -D "$pgdata" -m immediate -w stop >/dev/null 2>&1 || true
  fi
}
trap 'stop_pg; rm -rf "$tmp"' EXIT
trap 'exit 130' INT TERM
export TMPDIR="$tmp"
export QT_QPA_PLATFORM=offscreen

# A PostgreSQL server of this run's own, on loopback in the temporary
# folder, for the tests that run the store on a shared server as well as on
# SQLite. The server refuses to run as root: as root it runs as "postgres".
as_pg() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
if [ -z "$pgbin" ] || [ ! -x "$pgbin/initdb" ]; then
  # The store's tests run on the server as well: without one they cannot prove it.
  echo "No PostgreSQL server binaries (package postgresql): the tests cannot run." >&2
  exit 1
fi
pgroot="$tmp/pg"
mkdir -p "$pgroot"
[ "$(id -u)" = 0 ] && chown postgres "$pgroot"
pgport="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
pgdata="$pgroot/data"
as_pg "$pgbin/initdb" -D "$pgdata" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$pgroot/initdb.log" 2>&1
# fsync off: the tests' server holds nothing worth keeping after a crash.
as_pg "$pgbin/pg_ctl" -D "$pgdata" -l "$pgroot/server.log" -w \
  -o "-c listen_addresses=127.0.0.1 -p $pgport -c unix_socket_directories=$pgroot -c fsync=off -c max_connections=200" \
  start >/dev/null
export VELD_TEST_PG_URI="postgresql://postgres@127.0.0.1:$pgport/postgres?gssencmode=disable"
echo "PostgreSQL test server on 127.0.0.1:$pgport"

failed=""

# Full debug information costs most of the build's time on a small machine;
# the test build keeps line tables only, enough for a failure's backtrace.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELD_WERROR=ON \
  -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
cmake --build build --parallel "$jobs"
(
  cd build
  for v in $(env | sed -n 's/^\(LC_[A-Z_]*\)=.*/\1/p'); do unset "$v"; done
  unset LANGUAGE
  export LANG=tr_TR.UTF-8
  ctest --output-on-failure --parallel "$jobs"
) || failed="$failed release"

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
