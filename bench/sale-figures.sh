#!/bin/sh
# The sale path's figures in one run: the "NAKİT" path beside the raw sale on
# the year store, the low-stock check and count (none to all products low),
# the picker's name search on both engines, the shared-store sale beside raw
# libpq, the Excel import into the year store and the login to the sales
# window; each on all cores and on two
# (taskset -c 0,1, or the cores VELD_TWO_CORES names), with the load average
# before each, and the fdatasync count of a fixed number of sales on both
# sides.
#
#   sh bench/sale-figures.sh [build-dir] [output-dir]
#
# The build directory (default build-bench) is configured with the benchmarks
# on if it is not yet; the year store is made once under $VELD_BENCH_DIR
# (default /tmp/veldkas-bench). Without VELD_BENCH_PG_URI a PostgreSQL server
# of this run's own is started on loopback, with the server's default
# durability (its commits wait for the disk, as a shop's do), and stopped at
# the end.
set -e
cd "$(dirname "$0")/.."
build="${1:-build-bench}"
out="${2:-$(mktemp -d /tmp/veld-sale-figures.XXXXXX)}"
mkdir -p "$out"
jobs="${VELD_JOBS:-$(nproc)}"

if [ ! -f "$build/CMakeCache.txt" ]; then
  cmake -S . -B "$build" -G Ninja -DVELD_BENCH=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo \
        -DCMAKE_CXX_FLAGS_RELWITHDEBINFO="-O2 -g1 -DNDEBUG" >/dev/null
fi
cmake --build "$build" --parallel "$jobs" \
      --target bench_store bench_sunucudeposu bench_excelaktarimi bench_giris >/dev/null

as_pg() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
pgdata=""
stop_pg() {
  if [ -n "$pgdata" ] && [ -f "$pgdata/postmaster.pid" ]; then
    as_pg "$pgbin/pg_ctl" -D "$pgdata" -m fast -w stop >/dev/null 2>&1 || true
  fi
  if [ -n "$pgroot" ]; then rm -rf "$pgroot"; fi
}
pgroot=""
trap 'stop_pg' EXIT
trap 'exit 130' INT TERM
if [ -z "$VELD_BENCH_PG_URI" ]; then
  pgbin="$(ls -d /usr/lib/postgresql/*/bin 2>/dev/null | sort -V | tail -n 1)"
  if [ -z "$pgbin" ] || [ ! -x "$pgbin/initdb" ]; then
    echo "No PostgreSQL server binaries (package postgresql); set VELD_BENCH_PG_URI." >&2
    exit 1
  fi
  pgroot="$(mktemp -d /tmp/veld-bench-pg.XXXXXX)"
  [ "$(id -u)" = 0 ] && chown postgres "$pgroot"
  pgdata="$pgroot/data"
  pgport="$(python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1])')"
  as_pg "$pgbin/initdb" -D "$pgdata" -U postgres -A trust -E UTF8 --locale=C.UTF-8 >"$pgroot/initdb.log" 2>&1
  # Loopback only; fsync as a shop's server has it.
  as_pg "$pgbin/pg_ctl" -D "$pgdata" -l "$pgroot/server.log" -w \
    -o "-c listen_addresses=127.0.0.1 -p $pgport -c unix_socket_directories=$pgroot" start >/dev/null
  export VELD_BENCH_PG_URI="postgresql://postgres@127.0.0.1:$pgport/postgres?gssencmode=disable"
fi

# One benchmark run, on all cores ("all") or two ("2"), its load first.
run() {
  cores="$1"; name="$2"; program="$3"; shift 3
  pin=""
  [ "$cores" = 2 ] && pin="taskset -c ${VELD_TWO_CORES:-0,1}"
  {
    echo "== $name, cores: $cores, $(date -u '+%Y-%m-%d %H:%M:%S UTC'), load average: $(cut -d' ' -f1-3 /proc/loadavg)"
    $pin "$build/bench/$program" "$@" 2>&1 | grep -v '^\*\*\*WARNING'
  } | tee -a "$out/figures.txt"
}

reps="--benchmark_repetitions=5 --benchmark_report_aggregates_only=true"
for cores in all 2; do
  # The sides of each row in one run, their repetitions interleaved.
  run "$cores" "NAKİT path and raw sale, year store" bench_store \
      --benchmark_filter='^(SaleWindowPath|SaleRaw)/min_time' $reps --benchmark_enable_random_interleaving=true
  run "$cores" "low-stock check and count, and the picker, year store (SQLite)" bench_store \
      --benchmark_filter='^(LowStock|PickerSearch)' --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  run "$cores" "shared store: sale beside raw libpq" bench_sunucudeposu \
      --benchmark_filter='BM_SatisHamLibpq|BM_Satis/1/' $reps --benchmark_enable_random_interleaving=true
  run "$cores" "shared store: scan and picker search" bench_sunucudeposu \
      --benchmark_filter='BM_OkutmaSepetSatiri/1|BM_AdAramasi' \
      --benchmark_repetitions=3 --benchmark_report_aggregates_only=true
  run "$cores" "login to the sales window, year store" bench_giris
  run "$cores" "Excel import, fresh store and year store" bench_excelaktarimi --benchmark_filter='BM_Yaz'
done

# Durable writes of 200 sales on each side: one commit per sale, plus the
# share of the write-ahead log's checkpoints.
for side in SaleWindowPath SaleRaw; do
  strace -f -c -e trace=fdatasync,fsync -o "$out/strace-$side.txt" \
    "$build/bench/bench_store" --benchmark_filter="^$side/iterations" >/dev/null 2>&1
  echo "== strace -f -c -e trace=fdatasync,fsync, 200 sales: $side" | tee -a "$out/figures.txt"
  grep -E 'fdatasync|fsync' "$out/strace-$side.txt" | tee -a "$out/figures.txt"
done
echo "Figures in $out/figures.txt"
