#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI): the document exports, then
# the start-up, the everyday operations and the signed document set, each
# paired with its bare baseline.  The operations' run ends with one line per
# operation: its time, its baseline's, the median of the pairs' ratios and
# whether it is within its goal; then the signed files' size, the window
# thread's longest block during a PDF run with a scanned A0 site map and the
# peak memory with a 54-meter project open.  The machine's load is printed at
# the start and at the end.
#   VELMORA_BUILD_DIR        the build folder (default build/)
#   VELMORA_BENCH_REPEATS    pairs of each operation (default 5)
#   any arguments            go to the operations' program, e.g.
#                            --filter=save (operations whose name holds it)
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${VELMORA_BUILD_DIR:-$root/build}"
repeats="${VELMORA_BENCH_REPEATS:-5}"

VELMORA_TARGETS="velmora-operations-benchmark velmora-documents-benchmark" \
  "$root/scripts/build.sh"
if [ ! -x "$build/bin/velmora-operations-benchmark" ]; then
  echo "Google Benchmark was not found (libbenchmark-dev): no benchmark built." >&2
  exit 1
fi

export QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}"
echo "load at the start: $(cut -d' ' -f1-3 /proc/loadavg) ($(nproc) processors)"
if [ "$#" -eq 0 ]; then
  "$build/bin/velmora-documents-benchmark"
fi
VELMORA_BENCH_REPEATS="$repeats" "$build/bin/velmora-operations-benchmark" "$@"
echo "load at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
