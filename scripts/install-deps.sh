#!/usr/bin/env bash
# Installs every Debian package that building, running and testing Velmora needs.
# Safe to run again: apt-get is skipped when everything is already there.
set -euo pipefail

packages=(
  # build
  g++ cmake ninja-build ccache pkg-config
  # the formatter, at the version the format check expects
  clang-format-14
  qt6-base-dev qt6-base-dev-tools libqt6sql6-sqlite libqt6sql6-odbc
  libpoppler-qt6-dev libqpdf-dev libcurl4-openssl-dev libssl-dev
  libgtest-dev googletest libsqlite3-dev libbenchmark-dev
  # build: the windows' Tahoma-metric fonts and the pictures of buttons and toolbar
  fonts-wine breeze-icon-theme qt6-svg-dev
  # run
  unixodbc odbc-mariadb 7zip fonts-dejavu-core libqt6svg6
  qt6-translations-l10n
  # tests: real servers and the tools that check what the program writes
  mariadb-server mariadb-client python3-pyftpdlib python3-openssl
  libnss3-tools openssl poppler-utils sqlite3 xvfb xauth
  # printing through a private CUPS scheduler into PDF files
  cups printer-driver-cups-pdf
  # a real display with a window manager for the window tests
  openbox wmctrl x11-utils xdotool
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done

if [ ${#missing[@]} -eq 0 ]; then
  exit 0
fi

echo "Installing: ${missing[*]}"
SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
