#!/bin/bash
# A new player played from the start screen by the scripted finger: named, it plays the
# tutorial run and comes back to the hub, then opens the star map, picks a mission, taps GO!,
# plays it and comes back (--runs 2); each return prints its "Hub state:" line and the session
# ends after the second, once the player has looked round the hub.
# Usage: hub_runs_test.sh GAME WORKDIR
set -u
source "$(dirname "$0")/../session_lib.sh"
session_setup "$@"

"$game" --headless --autoplay --runs 2 --seed 5 --data-dir "$work/player" >"$work/session.log" 2>&1 ||
  fail "the session failed: $(tail -3 "$work/session.log")"
runs=$(grep -c '^Run results: ' "$work/session.log")
states=$(grep -c '^Hub state: ' "$work/session.log")
chosen=$(grep -c '^scripted player: chooses ' "$work/session.log")
[ "$runs" -eq 2 ] || fail "$runs runs played, not 2"
[ "$states" -eq 2 ] || fail "$states hub states, not 2"
[ "$chosen" -ge 1 ] || fail "the player chose no mission on the map"
grep -q "the run has handed its results to the hub; the session ends" "$work/session.log" || fail "the session did not end after its runs"
grep -q "Game saved!" "$work/session.log" || fail "nothing was saved"
grep '^Run results: ' "$work/session.log" | head -1 | grep -q " mission=TUTORIAL " || fail "the first run was not the tutorial"
grep '^Run results: ' "$work/session.log" | sed -n 2p | grep -q " mission=ZONE01 " || fail "the map's first choice was not the first zone"
# The tutorial is free; the first zone costs 30 of currency C (100 to start).
first=$(grep '^Hub state: ' "$work/session.log" | head -1)
second=$(grep '^Hub state: ' "$work/session.log" | sed -n 2p)
echo "$first" | grep -q " currencyC=100 " || fail "the tutorial charged currency C: $first"
# Currency C comes back over time: about 70 is left.
echo "$second" | grep -q " currencyC=7[0-9][. ]" || fail "the first zone did not charge 30 of currency C: $second"
for key in level currencyA currencyB currencyC lives talents cleared; do
  echo "$first" | grep -q " $key=" || fail "no $key in: $first"
done
# Its runs played, it looks round the hub's boards and leaves each one: the
# ship list follows its drag once the drone models' popup has closed over it.
grep -q "^scripted player: the hub tour is over" "$work/session.log" || fail "the look round the hub did not end"
grep -q "^scripted player: the ship list scrolls after the drone models" "$work/session.log" ||
  fail "the ship list did not scroll after the drone models' popup"
grep "did not answer" "$work/session.log" && fail "a board of the hub did not answer"
grep '^Hub state: \|^scripted player: chooses \|^scripted player: .*hub' "$work/session.log"

# --runs is checked.
"$game" --headless --autoplay --runs 0 >"$work/bad.log" 2>&1 && fail "--runs 0 was taken"
grep -q -- "--runs takes a number of runs from 1 to 1000" "$work/bad.log" || fail "no message for --runs 0"

finish "the scripted player played its runs from the hub"
