#!/usr/bin/env bash
# Peak resident memory and start-up of real sessions of the program, from its
# own --report: a headless one (no GL) and one in a window (under xvfb-run when
# there is no display, so on Mesa's software GL), the bot playing for a while.
# The figures beside the benchmarks of bench_goals, which cannot open a window.
#   bench/session_memory.sh [--program PATH] [--frames N] [--repeat K]
# Defaults: build/release's program, 1800 frames (half a minute of play), 3 sessions of
# each, the first of each kind with an empty data folder.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/release/src/app/pellora frames=1800 repeat=3
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program=$2; shift 2 ;;
    --frames) frames=$2; shift 2 ;;
    --repeat) repeat=$2; shift 2 ;;
    *) echo "session_memory: unknown option $1" >&2; exit 2 ;;
  esac
done
[ -x "$program" ] || { echo "session_memory: no program at $program" >&2; exit 2; }
export SDL_AUDIODRIVER=dummy
export PELLORA_ASSETS=${PELLORA_ASSETS:-$PWD/assets}

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
field() { tr -d '\n ' <"$1" | sed -n "s/.*\"$2\":\([0-9.]*\).*/\1/p"; }

session() {  # kind, then the program's own arguments
  local kind=$1; shift
  # The first start of a data folder makes its sound cache; the later ones read it.
  rm -rf "$work/data"
  for i in $(seq "$repeat"); do
    rm -f "$work/r.json"
    "$@" --bot --seed 7 --frames "$frames" --data-dir "$work/data" --report "$work/r.json" \
      >"$work/log.txt" 2>&1 || { echo "session_memory: the $kind session failed" >&2; tail "$work/log.txt" >&2; exit 1; }
    printf '%-8s peak_rss %6.1f MB  start-up %7.1f ms\n' "$kind" \
      "$(echo "$(field "$work/r.json" peak_rss_kb) / 1024" | bc -l)" "$(field "$work/r.json" startup_ms)"
  done
}

session headless "$program" --headless
if [ -n "${DISPLAY:-}" ]; then
  session window "$program"
else
  session window xvfb-run -a -s "-screen 0 1280x1024x24" "$program"
fi
