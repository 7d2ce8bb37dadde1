#!/usr/bin/env bash
# A long autoplay soak (not run by CI): N waves headless with the leak and save checks, then runs killed at random
# moments (SIGKILL) and restarted, each checked against the save it resumes from.
#   scripts/soak.sh [--waves N] [--kills N] [--seed N] [--build DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
waves=10000
kills=100
seed=1
build=build/default
while [ $# -gt 0 ]; do
  case "$1" in
    --waves) waves="$2"; shift 2 ;;
    --kills) kills="$2"; shift 2 ;;
    --seed) seed="$2"; shift 2 ;;
    --build) build="$2"; shift 2 ;;
    *) echo "usage: scripts/soak.sh [--waves N] [--kills N] [--seed N] [--build DIR]" >&2; exit 2 ;;
  esac
done
autoplay="$build/tools/autoplay/autoplay"
if [ ! -x "$autoplay" ]; then
  echo "soak: no $autoplay; build first (cmake --build --preset default)" >&2
  exit 2
fi
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
echo "== soak: $waves waves on seed $seed"
"$autoplay" --data-dir "$work/soak" --seed "$seed" --waves "$waves" --max-frames 2000000000 --soak | tail -n 12
if [ "$kills" -gt 0 ]; then
  echo "== faults: $kills runs killed at random moments"
  "$autoplay" --data-dir "$work/faults" --seed "$seed" --fault-runs "$kills"
fi
echo "soak passed"
