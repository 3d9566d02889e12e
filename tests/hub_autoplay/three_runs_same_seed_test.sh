#!/bin/bash
# A new player played end to end by the scripted finger, twice, from two copies of the same
# fresh data folder with the same seed: it is named, plays the tutorial run (the first of the
# three runs), is back in the hub, whose tutorial starts when the game-over panel is left, then
# picks two missions on the star map and plays them. Every "Run results:" and "Hub state:"
# line is the same in both sessions, and so is the campaign table with what each run showed. Usage: three_runs_same_seed_test.sh GAME WORKDIR
set -u
source "$(dirname "$0")/../session_lib.sh"
session_setup "$@"
mkdir -p "$work/fresh"

cp -r "$work/fresh" "$work/first"
cp -r "$work/fresh" "$work/second"
for copy in first second; do
  "$game" --headless --autoplay --runs 3 --seed 5 --data-dir "$work/$copy" >"$work/$copy.log" 2>&1 &
done
for copy in first second; do wait -n || fail "a session failed"; done

for copy in first second; do
  log=$work/$copy.log
  grep '^Run results: \|^Hub state: \|^Campaign: ' "$log" >"$work/$copy.lines"
  [ "$(grep -c '^Run results: ' "$log")" -eq 3 ] || fail "$copy: $(grep -c '^Run results: ' "$log") runs, not 3"
  [ "$(grep -c '^Hub state: ' "$log")" -eq 3 ] || fail "$copy: $(grep -c '^Hub state: ' "$log") hub states, not 3"
  grep -q "the new player is named, the tutorial run starts" "$log" || fail "$copy: the player was not named"
  grep '^Run results: ' "$log" | head -1 | grep -q " mission=TUTORIAL .* ended=tutorial-won" ||
    fail "$copy: the first run was not the tutorial won"
  # The hub tutorial starts once the tutorial run's game-over panel is left, before the map.
  tutorial=$(grep -n "the hub tutorial starts" "$log" | head -1 | cut -d: -f1)
  chosen=$(grep -n "^scripted player: chooses " "$log" | head -1 | cut -d: -f1)
  [ -n "$tutorial" ] && [ -n "$chosen" ] && [ "$tutorial" -lt "$chosen" ] ||
    fail "$copy: the hub tutorial did not start after the tutorial run"
  [ "$(grep -c '^scripted player: chooses ' "$log")" -eq 2 ] || fail "$copy: not two missions chosen on the map"
done
if ! cmp -s "$work/first.lines" "$work/second.lines"; then
  fail "the same seed and folder gave other lines:"
  diff "$work/first.lines" "$work/second.lines"
fi
cat "$work/first.lines"

finish "the same seed played the same three runs from copies of the same folder"
