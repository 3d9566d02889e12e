#!/bin/bash
# The sound and music switches never change play: one mission autoplayed from one seed gives
# the same results line with both switches on and with both off.
# Usage: silent_run_test.sh GAME WORKDIR
set -u
game=$1
work=$2
rm -rf "$work" && mkdir -p "$work"
"$game" --headless --data-dir "$work/seed" --seed 3 --seconds 3 >"$work/seed.log" 2>&1 || { echo "FAIL: first session"; exit 1; }
play() {  # name sound(0/1)
  cp -r "$work/seed" "$work/$1"
  python3 -c "import json,sys; p=sys.argv[1]; d=json.load(open(p)); d['soundState']=d['musicState']=int(sys.argv[2]); json.dump(d, open(p, 'w'))" \
    "$work/$1/preferences.json" "$2"
  "$game" --headless --data-dir "$work/$1" --scene ArcadeScene --autoplay --mission YIR01 --seed 11 --seconds 3000 \
    >"$work/$1.log" 2>&1 || { echo "FAIL: $1: $(tail -2 "$work/$1.log")"; exit 1; }
  grep '^Run results: ' "$work/$1.log" >"$work/$1.line" || { echo "FAIL: $1: no results line"; exit 1; }
}
play loud 1
play silent 0
grep -q "musicState\": 0" "$work/silent/preferences.json" || { echo "FAIL: the silent run did not keep its switches"; exit 1; }
if ! cmp -s "$work/loud.line" "$work/silent.line"; then
  echo "FAIL: the switches changed the run:"; cat "$work/loud.line" "$work/silent.line"; exit 1
fi
echo "with and without sound: $(cat "$work/loud.line")"
