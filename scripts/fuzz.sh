#!/usr/bin/env bash
# Builds the libFuzzer targets (the `fuzz` preset, clang, ASan + UBSan), replays
# each seed corpus, then fuzzes each target for a bounded time.
#   scripts/fuzz.sh                           all targets, 20 s each
#   scripts/fuzz.sh --seconds 600 fuzz_progress   only that one, for 10 minutes
#   scripts/fuzz.sh --replay-only             the seeds only, no fuzzing
#   scripts/fuzz.sh --list                    the targets' names
# --jobs N fuzzes N targets at once (default: the cores available). FUZZ_SECONDS
# sets the default time. The replay is the gate: every seed must pass. New
# findings are written to build/fuzz/findings/<target>/, never to the seeds.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds="${FUZZ_SECONDS:-20}"
jobs="$(nproc)"
replay_only=0
list=0
wanted=()
while [ $# -gt 0 ]; do
  case "$1" in
    --seconds) seconds="$2"; shift 2 ;;
    --jobs) jobs="$2"; shift 2 ;;
    --replay-only) replay_only=1; shift ;;
    --list) list=1; shift ;;
    -h|--help) sed -n '2,10p' "$0"; exit 0 ;;
    -*) echo "fuzz.sh: unknown option $1" >&2; exit 2 ;;
    *) wanted+=("$1"); shift ;;
  esac
done
if ! [[ "$seconds" =~ ^[0-9]+$ && "$jobs" =~ ^[1-9][0-9]*$ ]]; then
  echo "fuzz.sh: --seconds and --jobs take whole numbers" >&2
  exit 2
fi

build=build/fuzz
sanitize="-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer"

echo "-- building the fuzz targets (build/fuzz)"
cmake --preset fuzz -DCMAKE_C_FLAGS="$sanitize" -DCMAKE_CXX_FLAGS="$sanitize" >/dev/null
cmake --build --preset fuzz --target pellora_fuzz_all >"$build/build.log" 2>&1 ||
  { tail -n 40 "$build/build.log" >&2; exit 1; }

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"

# "program corpus" per target, as the build wrote them.
declare -A corpus_of
names=()
while read -r program corpus; do
  [ -n "${program:-}" ] || continue
  name=$(basename "$program")
  names+=("$name")
  corpus_of[$name]="$program $corpus"
done <"$build/fuzz_targets.txt"

if [ $list -eq 1 ]; then
  printf '%s\n' "${names[@]}"
  exit 0
fi
for w in "${wanted[@]}"; do
  if [ -z "${corpus_of[$w]:-}" ]; then
    echo "fuzz.sh: no target $w (scripts/fuzz.sh --list names them)" >&2
    exit 2
  fi
done
[ ${#wanted[@]} -gt 0 ] || wanted=("${names[@]}")

status=0

echo "-- replaying the seed corpora"
for name in "${wanted[@]}"; do
  read -r program corpus <<<"${corpus_of[$name]}"
  if [ ! -d "$corpus" ] || [ -z "$(ls -A "$corpus")" ]; then
    echo "$name: FAILED, no seed corpus in $corpus" >&2
    status=1
    continue
  fi
  if "$program" -runs=0 "$corpus" >"$build/$name.replay.log" 2>&1; then
    echo "$name: $(ls "$corpus" | wc -l) seeds pass"
  else
    tail -n 30 "$build/$name.replay.log" >&2
    echo "$name: FAILED on a seed, see $build/$name.replay.log" >&2
    status=1
  fi
done
[ $replay_only -eq 0 ] && [ "$seconds" -gt 0 ] || exit $status

# One target's fuzzing, from a copy of its seeds so the checked-in ones stay
# as they are; its summary line goes to $build/$name.result.
fuzz_one() {
  local name=$1 program=$2 corpus=$3
  local work="$build/findings/$name" log="$build/$name.fuzz.log"
  mkdir -p "$work/corpus"
  cp -n "$corpus"/* "$work/corpus/" 2>/dev/null || true
  if timeout $((seconds + 60)) "$program" -max_total_time="$seconds" -timeout=10 \
      -rss_limit_mb=2048 -artifact_prefix="$work/" -print_final_stats=1 "$work/corpus" \
      >"$log" 2>&1; then
    local runs rate
    runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log")
    rate=$(sed -n 's/^stat::average_exec_per_sec: *//p' "$log")
    echo "$name: ${runs:-?} runs in ${seconds}s (${rate:-?}/s), corpus $(ls "$work/corpus" | wc -l)" \
      >"$build/$name.result"
  else
    { tail -n 40 "$log"; echo "$name: FAILED, see $log and $work/"; } >"$build/$name.result"
    return 1
  fi
}

echo "-- fuzzing each target for ${seconds}s, $jobs at a time"
running=0
for name in "${wanted[@]}"; do
  read -r program corpus <<<"${corpus_of[$name]}"
  [ -d "$corpus" ] || continue
  rm -f "$build/$name.result"
  fuzz_one "$name" "$program" "$corpus" &
  running=$((running + 1))
  if [ $running -ge "$jobs" ]; then
    wait -n || status=1
    running=$((running - 1))
  fi
done
while [ $running -gt 0 ]; do
  wait -n || status=1
  running=$((running - 1))
done
for name in "${wanted[@]}"; do
  [ -f "$build/$name.result" ] && cat "$build/$name.result"
done
exit $status
