#!/usr/bin/env bash
# Builds the fuzz targets (clang, libFuzzer; build/fuzz) and runs each for SECONDS (default 5), starting
# from the seed corpus in fuzz/corpus/ and the corpus earlier runs grew in build/fuzz/corpus/. A crash or
# a failed round-trip check stops the script with the target's report and the input that caused it.
#   bash scripts/fuzz.sh            # a few seconds each, as CI runs them
#   bash scripts/fuzz.sh 600        # ten minutes each
#   bash scripts/fuzz.sh 60 settings  # one target
set -euo pipefail
cd "$(dirname "$0")/.."
seconds="${1:-5}"
shift || true
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=(save_file settings json_records animator_controller daily_active_ids stored_lists content_records
  scene_data ad_settings replay_file)
cmake --preset fuzz >/dev/null
cmake --build --preset fuzz -j "${FUZZ_JOBS:-$(nproc)}" >/dev/null
for t in "${targets[@]}"; do
  mkdir -p "build/fuzz/corpus/$t" "build/fuzz/crashes/$t"
  echo "fuzz: $t for ${seconds} s"
  log="build/fuzz/$t.log"
  if ! build/fuzz/fuzz/fuzz_$t -max_total_time="$seconds" -max_len=4096 -rss_limit_mb=1024 \
      -artifact_prefix="build/fuzz/crashes/$t/" "build/fuzz/corpus/$t" "fuzz/corpus/$t" >"$log" 2>&1; then
    tail -40 "$log"
    echo "fuzz: $t failed (the input is in build/fuzz/crashes/$t/)"
    exit 1
  fi
  grep -E "DONE" "$log" || true
done
echo "fuzz: all targets ran clean"
