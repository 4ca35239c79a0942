#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test on Qt's offscreen
# platform, under AddressSanitizer and UndefinedBehaviorSanitizer.  Exits
# non-zero on any failure.
#   VELMORA_BUILD_DIR    the build folder (default build-sanitize/; the
#                        program's own build/ is left as it is)
#   VELMORA_CMAKE_ARGS   more CMake options, after the sanitizers' (so
#                        "-DVELMORA_SANITIZE=OFF" gives a plain build)
#   VELMORA_JOBS   how many compile jobs and test programs run at once (default: nproc)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build-sanitize}"

"$root/scripts/install-deps.sh"
VELMORA_BUILD_DIR="$build" VELMORA_CMAKE_ARGS="-DVELMORA_SANITIZE=ON ${VELMORA_CMAKE_ARGS:-}" \
  "$root/scripts/build.sh"

export QT_QPA_PLATFORM=offscreen
# Under the sanitizers: stop at the first undefined behaviour; leaks are not
# checked (the system libraries keep their caches to the end of the process).
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=0}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
cd "$build"
ctest --output-on-failure --parallel "${VELMORA_JOBS:-$(nproc)}" --timeout 600
