#!/bin/sh
# Installs every Debian package that building, testing and running the till needs.
# Run as root on Debian 12; safe to run again.
set -e
export DEBIAN_FRONTEND=noninteractive

# The till builds on Qt's public headers alone; qt6-base-private-dev is for
# two test fixtures that need Qt's platform interface (tests/CMakeLists.txt).
# locales brings localedef, with which a test gives the C library an English
# and a Turkish locale.
PACKAGES="
  build-essential cmake ninja-build pkg-config git lld
  qt6-base-dev qt6-base-private-dev libqt6sql6-sqlite libqt6sql6-psql qt6-serialport-dev qt6-translations-l10n
  libasound2-dev
  libzint-dev libxlsxwriter-dev libminizip-dev libfreexl-dev
  libbenchmark-dev
  sqlite3 libsqlite3-dev postgresql libpq-dev
  fonts-liberation2 fonts-dejavu-core
  xvfb xauth xdotool libxcb1-dev zbar-tools poppler-utils python3 python3-xlib xdg-utils libfile-mimeinfo-perl tzdata locales
  cups cups-bsd cups-client printer-driver-cups-pdf
"

missing=""
for p in $PACKAGES; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done

if [ -n "$missing" ]; then
  apt-get update
  apt-get install -y --no-install-recommends $missing
fi
