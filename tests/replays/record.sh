#!/usr/bin/env bash
# Re-records the replays that CI plays back, with the runs they must give.
# Run it on purpose only, when a change is meant to alter how the game plays:
#   cmake --build --preset dev && tests/replays/record.sh build/dev/src/app/pellora
set -euo pipefail
bin=${1:?usage: record.sh PATH-TO-PELLORA}
here=$(cd "$(dirname "$0")" && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# name seed runs [data]: a few short bot sessions, from a first start or, with
# data, from the saves another one left (gold, the help seen, a character won).
while read -r name seed runs data; do
  [ -z "${data:-}" ] || cp -r "$tmp/$data" "$tmp/$name"
  "$bin" --headless --bot --seed "$seed" --runs "$runs" --data-dir "$tmp/$name" \
    --record "$here/$name.replay" --report "$tmp/$name.json" >/dev/null 2>&1
  grep '^    {"score"' "$tmp/$name.json" > "$here/$name.runs"
  echo "$name: $(wc -l < "$here/$name.runs") runs"
done <<'LIST'
bot-seed7 7 3
bot-seed11 11 2
bot-seed2024 2024 2
bot-returning 5 2 bot-seed7
LIST
