#!/usr/bin/env bash
# Installs what is missing, builds, prepares the program folder on its first
# run and starts Velmora.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

"$root/scripts/install-deps.sh"
# Only the programs of the program folder, not the test programs.
VELMORA_TARGETS="${VELMORA_TARGETS:-Velmora velmora-prepare velmora-online-settings Trazomat Remota mvxinstaller mvxdcomp}" \
  "$root/scripts/build.sh"
"$build/bin/velmora-prepare" "$build/bin"
# The online services' settings (outside the program folder, the owner's
# alone): on a first run, a file whose endpoints are all on this machine.
"$build/bin/velmora-online-settings" init
exec "$build/bin/Velmora" "$@"
