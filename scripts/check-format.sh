#!/usr/bin/env bash
# Fails when a C++ file of the project differs from what clang-format makes of
# it with the project's .clang-format.  The formatter's version is pinned
# (scripts/install-deps.sh installs clang-format-14): another version lays out
# some lines otherwise.
#   scripts/check-format.sh          check, listing the files that differ
#   scripts/check-format.sh --fix    format them in place
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
formatter=clang-format-14
command -v "$formatter" >/dev/null || { echo "$formatter is not installed (scripts/install-deps.sh)" >&2; exit 1; }
mapfile -t files < <(git ls-files '*.cpp' '*.h')
if [ "${1:-}" = "--fix" ]; then
  "$formatter" -i "${files[@]}"
  exit 0
fi
if ! "$formatter" --dry-run --Werror "${files[@]}" 2>"${TMPDIR:-/tmp}/velmora-format.$$"; then
  grep -o '^[^:]*\.\(cpp\|h\)' "${TMPDIR:-/tmp}/velmora-format.$$" | sort -u | sed 's/^/differs from the format: /'
  rm -f "${TMPDIR:-/tmp}/velmora-format.$$"
  echo "Run scripts/check-format.sh --fix to format them." >&2
  exit 1
fi
rm -f "${TMPDIR:-/tmp}/velmora-format.$$"
echo "every C++ file is formatted"
