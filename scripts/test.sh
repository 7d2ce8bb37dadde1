#!/usr/bin/env bash
# Sets up, builds and runs every test, in the default build (GCC) and under the sanitisers (clang).
# Both are unity builds (cmake/Vessin.cmake), a batch of sources compiled as one file.
# The builds keep file and line debug information only, which is what stack traces and sanitiser reports need;
# VESSIN_DEBUG_INFO=full scripts/test.sh keeps all of it (for a debugger; the builds take a third longer).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
jobs=$(nproc)
for preset in default asan; do
  echo "== $preset"
  # Twice when the first fails: a build folder whose compiler changed needs a second configure.
  configure=(cmake --preset "$preset" -DVESSIN_DEBUG_INFO="${VESSIN_DEBUG_INFO:-lines}")
  "${configure[@]}" >/dev/null || "${configure[@]}" >/dev/null
  cmake --build --preset "$preset" -j "$jobs"
  ctest --preset "$preset" -j "$jobs"
done
