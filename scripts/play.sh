#!/usr/bin/env bash
# Sets up, builds and starts the game. Arguments go to the game (try --help).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/setup.sh
cmake --preset default >/dev/null
cmake --build --preset default --target vessin
exec build/default/app/vessin "$@"
