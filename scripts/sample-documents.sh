#!/usr/bin/env bash
# Writes the PDF document set of a sample 54-meter building (every supply
# class) into the folder given on the command line.
set -euo pipefail
if [ $# -ne 1 ]; then
  echo "usage: $0 FOLDER" >&2
  exit 2
fi
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
# Only the program it runs is built.
VELMORA_TARGETS=velmora-sample-documents "$root/scripts/build.sh" >/dev/null
export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
exec "$build/bin/velmora-sample-documents" "$1"
