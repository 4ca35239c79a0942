#!/usr/bin/env bash
# Applies a rename map to every C++ file of src/ and tests/:
#   scripts/renames/run.sh scripts/renames/spanish-names-1.map
set -euo pipefail
root="$(cd "$(dirname "$0")/../.." && pwd)"
cd "$root"
git ls-files -z src tests | grep -z -E '\.(cpp|h)$' |
  xargs -0 python3 scripts/renames/rename_words.py "$1"
