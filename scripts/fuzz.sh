#!/usr/bin/env bash
# Fuzzes the readers of outside input with libFuzzer under AddressSanitizer and UBSan:
#   PrefsFileFuzz             the encrypted prefs file reader (header, authenticated decryption, entry decoding)
#   JsonReaderFuzz            the JSON parser, the record reader and the string table reader
#   SaveDocumentFuzz          the save document reader and its repair, with the shipped master tables
#   NotificationScheduleFuzz  the notification schedule file (notifications.json)
#   RemoteConfigFileFuzz      the local remote configuration file (remote_config.json)
#   MasterTableFuzz           every master table class, and the card catalogue built from the card table
#   AssetCatalogFuzz          the asset catalogue (catalog.json) and the loads of its entries
#
# Usage: scripts/fuzz.sh [seconds per target, default 120] [target...]
#
# Builds with clang into build/fuzz (needs clang and libclang-rt-14-dev: apt-get install clang libclang-rt-14-dev).
# Each target's corpus grows in build/fuzz/corpus/<target>, seeded from tests/corpus/<target> (the inputs that once
# broke a reader, which the normal tests replay too); a failing input is written to
# build/fuzz/crash-<target>-* and the script stops with a non-zero status. Replay one with
# build/fuzz/<target> <file>. Not part of CI: run it by hand after changing these readers.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-120}
shift || true
targets=("$@")
if ((${#targets[@]} == 0)); then
  targets=(PrefsFileFuzz JsonReaderFuzz SaveDocumentFuzz NotificationScheduleFuzz RemoteConfigFileFuzz MasterTableFuzz
           AssetCatalogFuzz)
fi

cmake -S fuzz -B build/fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug >/dev/null
cmake --build build/fuzz -j 4 --target "${targets[@]}"

for target in "${targets[@]}"; do
  corpus=build/fuzz/corpus/$target
  mkdir -p "$corpus"
  seeds=()
  if [[ -d tests/corpus/$target ]]; then seeds=("tests/corpus/$target"); fi
  echo "== $target for ${seconds}s"
  set +e
  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
    "build/fuzz/$target" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=2048 \
    -print_final_stats=1 -artifact_prefix="build/fuzz/crash-$target-" "$corpus" "${seeds[@]}" 2>&1 |
    tee "build/fuzz/$target.log" | grep -E "^(stat::number_of_executed_units|==[0-9]+==|SUMMARY|Done)"
  status=${PIPESTATUS[0]}
  set -e
  if ((status != 0)); then
    tail -40 "build/fuzz/$target.log"
    exit "$status"
  fi
done
