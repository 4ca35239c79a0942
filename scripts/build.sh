#!/usr/bin/env bash
# Configures and builds into build/ (run.sh; test.sh gives its own folder).
#   VELMORA_BUILD_DIR    the build folder (default build/)
#   VELMORA_CMAKE_ARGS   more CMake options, e.g. "-DVELMORA_SANITIZE=ON"
#   VELMORA_TARGETS      what to build (default: everything)
#   VELMORA_JOBS         how many compile jobs run at once (default: nproc)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"

# The compiler cache keys files by their path below the project folder, not
# by the folder itself, so a clone in another folder (or another build
# folder) finds what an earlier build compiled.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$root}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

# shellcheck disable=SC2086
cmake -S "$root" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELMORA_CMAKE_ARGS:-} >/dev/null
# shellcheck disable=SC2086
cmake --build "$build" --parallel "${VELMORA_JOBS:-$(nproc)}" ${VELMORA_TARGETS:+--target $VELMORA_TARGETS}
