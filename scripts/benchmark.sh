#!/usr/bin/env bash
# Builds and runs the benchmarks (not part of CI): the document exports, then
# the everyday operations and the signed document set beside their bare
# baselines.  The operations' run ends with one line per operation: its
# time, its baseline's, the ratio and whether it is within its goal.
#   VELMORA_BUILD_DIR        the build folder (default build/)
#   VELMORA_BENCH_REPEATS    repetitions of each benchmark (default 5; the
#                            summary then uses the medians)
#   any arguments            go to the operations' program, e.g.
#                            --benchmark_filter=Save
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
if [ "$#" -eq 0 ]; then
  "$build/bin/velmora-documents-benchmark"
fi
"$build/bin/velmora-operations-benchmark" --benchmark_repetitions="$repeats" \
  --benchmark_report_aggregates_only=true "$@"
