#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang), replays each seed
# corpus, then fuzzes each target for a short, bounded time.
#   scripts/fuzz.sh              all targets, FUZZ_SECONDS (default 20) each
#   scripts/fuzz.sh fuzz_des_decrypt ...   only those
# New findings are written to build/fuzz/findings/<target>/, never to the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-20}"
build=build/fuzz
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"

cmake --preset fuzz -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" >/dev/null
cmake --build --preset fuzz --target pellora_fuzz_all

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

status=0
while read -r program corpus; do
  [ -n "${program:-}" ] || continue
  name=$(basename "$program")
  if [ $# -gt 0 ] && [[ " $* " != *" $name "* ]]; then continue; fi
  if [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
    echo "$name: no seed corpus in $corpus" >&2
    status=1
    continue
  fi
  echo "== $name: replaying $(ls "$corpus" | wc -l) seeds"
  if ! "$program" -runs=0 "$corpus" >"$build/$name.replay.log" 2>&1; then
    tail -n 30 "$build/$name.replay.log" >&2
    status=1
    continue
  fi
  # Fuzz from a copy, so the checked-in seeds stay as they are.
  work="$build/findings/$name"
  mkdir -p "$work/corpus"
  cp -n "$corpus"/* "$work/corpus/" 2>/dev/null || true
  echo "== $name: fuzzing for ${seconds}s"
  if ! timeout $((seconds + 60)) "$program" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 \
      -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" >"$build/$name.fuzz.log" 2>&1; then
    tail -n 40 "$build/$name.fuzz.log" >&2
    echo "$name: FAILED, see $build/$name.fuzz.log and $work/" >&2
    status=1
    continue
  fi
  grep -E "stat::number_of_executed_units|stat::average_exec_per_sec" "$build/$name.fuzz.log" | tr '\n' ' '
  echo
done < "$build/fuzz_targets.txt"
exit $status
