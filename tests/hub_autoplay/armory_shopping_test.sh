#!/bin/bash
# The scripted player gets stronger in the armory: a player past the tutorial run (a prepared
# data folder with currency A) plays two more runs; at each hub visit it buys in the armory
# by tapping through it, and each "Hub state:" line shows
# the levels gained and the currency spent so far.
# Usage: armory_shopping_test.sh GAME WORKDIR
set -u
source "$(dirname "$0")/../session_lib.sh"
session_setup "$@"
field() { echo "$1" | tr ' ' '\n' | sed -n "s/^$2=//p"; }
# The sum of the talent string's levels (records of a 4-character code and 2 digits).
levels() { echo "$1" | fold -w 6 | awk '{ s += substr($0, 5, 2) + 0 } END { print s + 0 }'; }

"$game" --headless --autoplay --runs 1 --seed 7 --data-dir "$work/player" >"$work/prepare.log" 2>&1 ||
  fail "the first launch failed: $(tail -3 "$work/prepare.log")"
start=$(grep '^Hub state: ' "$work/prepare.log" | tail -1)
[ -n "$start" ] || fail "the prepared player never reached the hub"
[ "$(field "$start" currencyA)" -ge 500 ] || fail "the prepared player has too little currency A: $start"

"$game" --headless --autoplay --runs 2 --seed 8 --data-dir "$work/player" >"$work/session.log" 2>&1 ||
  fail "the session failed: $(tail -3 "$work/session.log")"
grep '^Hub state: \|^scripted player: buys \|^scripted player: fits ' "$work/session.log"
buys=$(grep -c '^scripted player: buys ' "$work/session.log")
[ "$buys" -ge 2 ] || fail "$buys purchases in two hub visits"
# Each return shows more levels than the one before, and what the armory took.
before=$(levels "$(field "$start" talents)")
n=0
while read -r state; do
  n=$((n + 1))
  now=$(levels "$(field "$state" talents)")
  [ "$now" -gt "$before" ] || fail "return $n: the talents' levels did not grow ($before, then $now)"
  [ "$(field "$state" bought)" -ge "$n" ] || fail "return $n: bought=$(field "$state" bought)"
  [ "$(field "$state" spentA)" -gt 0 ] || fail "return $n: no currency A spent: $state"
  before=$now
done < <(grep '^Hub state: ' "$work/session.log")
[ "$n" -eq 2 ] || fail "$n hub states, not 2"
# Every item bought shows at its new level in the next state's talents.
missing=$(awk '/^scripted player: buys / { split($6, l, ";"); want = sprintf("%s%02d", $4, l[1]) }
  /^Hub state: / && want != "" { if (index($0, want) == 0) print want; want = "" }' "$work/session.log")
[ -z "$missing" ] || fail "bought but not in the next state's talents: $missing"

finish "the scripted player bought in the armory at each hub visit"
