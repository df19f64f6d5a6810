#!/usr/bin/env bash
# Peak resident memory and start-up of real sessions of the program, from its
# own --report: a headless one (no GL) and one in a window (under xvfb-run when
# there is no display, so on Mesa's software GL), the bot playing for a while.
# The figures beside the benchmarks of bench_goals, which cannot open a window.
# Then the floor under the window's figure: a window of the same kind from the
# same drivers showing only a cleared screen, and one drawing a triangle
# (bench_empty_window), which no change to the game can go below.
#   bench/session_memory.sh [--program PATH] [--floor PATH] [--frames N] [--repeat K]
# Defaults: build/release's program and empty window, 1800 frames (half a minute
# of play), 3 sessions of each, the first of each kind with an empty data folder.
set -euo pipefail
cd "$(dirname "$0")/.."

program=build/release/src/app/pellora floor=build/release/bench/window/bench_empty_window
frames=1800 repeat=3
while [ $# -gt 0 ]; do
  case "$1" in
    --program) program=$2; shift 2 ;;
    --floor) floor=$2; shift 2 ;;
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
    printf '         %s\n' "$(tr -d '\n' <"$work/r.json" |
      sed -n 's/.*"startup_phases_ms": {\([^}]*\)}.*/\1/p' | tr -d '" ')"
  done
}

in_window() {
  if [ -n "${DISPLAY:-}" ]; then "$@"; else xvfb-run -a -s "-screen 0 1280x1024x24" "$@"; fi
}

session headless "$program" --headless
session window in_window "$program"
if [ -x "$floor" ]; then
  for kind in clear draw; do
    for i in $(seq "$repeat"); do
      args=(--frames "$frames")
      [ "$kind" = draw ] && args+=(--draw)
      kb=$(in_window "$floor" "${args[@]}" 2>/dev/null | sed -n 's/^peak_rss_kb //p')
      [ -n "$kb" ] || { echo "session_memory: the empty window did not open" >&2; break; }
      printf '%-8s peak_rss %6.1f MB  (an empty window, %s)\n' floor "$(echo "$kb / 1024" | bc -l)" "$kind"
    done
  done
fi
