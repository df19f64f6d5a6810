#!/usr/bin/env bash
# Soak: the bot plays many runs headless while the program's memory (RSS, from
# /proc) is sampled; fails when it keeps growing after the warm-up, or when the
# session fails, plays fewer runs than asked, or logs an error.
#   scripts/soak.sh [--runs N] [--seed S] [--program PATH] [--max-growth-kb K] [--timeout SECONDS]
# Defaults: 3000 runs of build/release's program, growth limit 2048 kB, no time limit.
set -euo pipefail
cd "$(dirname "$0")/.."

runs=3000 seed=11 program=build/release/src/app/pellora max_growth_kb=2048 timeout=0
while [ $# -gt 0 ]; do
  case "$1" in
    --runs) runs=$2; shift 2 ;;
    --seed) seed=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --max-growth-kb) max_growth_kb=$2; shift 2 ;;
    --timeout) timeout=$2; shift 2 ;;
    *) echo "soak: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "soak: no program at $program (build the release first)" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy
export PELLORA_ASSETS=${PELLORA_ASSETS:-$PWD/assets}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
"$program" --headless --bot --seed "$seed" --runs "$runs" --data-dir "$work/data" \
  --report "$work/report.json" >"$work/log.txt" 2>&1 &
pid=$!
start=$(date +%s%N)
: >"$work/rss.txt"
while kill -0 "$pid" 2>/dev/null; do
  rss=$(awk '/^VmRSS:/ { print $2 }' "/proc/$pid/status" 2>/dev/null || true)
  [ -n "$rss" ] && echo "$rss" >>"$work/rss.txt"
  if [ "$timeout" -gt 0 ] && [ $((($(date +%s%N) - start) / 1000000000)) -ge "$timeout" ]; then
    kill "$pid"
    wait "$pid" || true
    echo "soak: not done after $timeout s; stopped" >&2
    exit 1
  fi
  sleep 0.2
done
code=0
wait "$pid" || code=$?
millis=$((($(date +%s%N) - start) / 1000000))
if [ "$code" -ne 0 ]; then
  echo "soak: the program ended with exit code $code" >&2
  tail -n 20 "$work/log.txt" >&2
  exit 1
fi

python3 - "$work/report.json" "$work/rss.txt" "$runs" "$max_growth_kb" "$millis" <<'PY'
import json, statistics, sys
report, rss_file, want, limit, millis = sys.argv[1:]
want, limit, seconds = int(want), int(limit), int(millis) / 1000
r = json.load(open(report))
rss = [int(line) for line in open(rss_file) if line.strip()]
played, errors = len(r["runs"]), r["errors"]
ok = True
if played < want:
    print(f"soak: {played} runs played of {want}"); ok = False
for e in errors[:20]:
    print("soak: error logged:", e)
ok = ok and not errors
# The first quarter of the session is warm-up (pools, caches, the allocator's
# arenas); after it, the start and the end of the rest are compared.
rest = rss[len(rss) // 4:]
if len(rest) < 8:
    print(f"soak: {len(rss)} memory samples are too few to judge; play more runs")
    sys.exit(1)
q = max(2, len(rest) // 4)
warm, end = statistics.median(rest[:q]), statistics.median(rest[-q:])
growth = end - warm
best = max((x["score"] for x in r["runs"]), default=0)
print(f"soak: {played} runs (best {best}), {r['frames']} frames in {seconds:.1f} s; RSS after warm-up "
      f"{warm / 1024:.1f} MB, at the end {end / 1024:.1f} MB, peak {max(rss) / 1024:.1f} MB; "
      f"growth {growth:.0f} kB (limit {limit} kB)")
if growth > limit:
    print("soak: memory keeps growing after the warm-up"); ok = False
sys.exit(0 if ok else 1)
PY
