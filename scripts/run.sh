#!/bin/sh
# Installs what is missing, builds, makes the delivered store in the working
# directory when there is none, then starts the till there.
# The working directory is $VELDKAS_DIR, or ~/veldkas when that is not set.
set -e
cd "$(dirname "$0")/.."
root="$(pwd)"
sh scripts/setup-debian.sh
sh scripts/build.sh
workdir="${VELDKAS_DIR:-$HOME/veldkas}"
mkdir -p "$workdir"
cd "$workdir"
if [ ! -e veritabani.mdb ]; then
  "$root/build/src/veldkas" --yeni-veritabani "$workdir"
fi
exec "$root/build/src/veldkas"
