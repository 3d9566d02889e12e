#!/bin/bash
# A short campaign from a fresh folder: fourteen runs past the tutorial, shopping in the
# armory between them, up the star map's chain to ZONE02. Its table holds a line per mission
# with its runs and objectives, the player's line with fourteen runs, and checks that agree
# with the session's own log: every purchase at the price logged, currency A and the talents.
# The new player takes the welcome gift once, and the missions it played show the rows of the
# play tests' table in its own play (tools/campaign_rows.py).
# Usage: short_campaign_test.sh GAME WORKDIR
set -u
source "$(dirname "$0")/../session_lib.sh"
session_setup "$@"

"$game" --headless --autoplay --runs 14 --seed 3 --data-dir "$work/player" >"$work/session.log" 2>&1 ||
  fail "the session failed: $(tail -3 "$work/session.log")"
grep '^Campaign:' "$work/session.log" >"$work/table.txt"
cat "$work/table.txt"
[ -s "$work/table.txt" ] || fail "no campaign table"
grep -q '^Campaign: checks pass$' "$work/table.txt" || fail "the table's checks failed"
row() { grep "^Campaign: $1 " "$work/table.txt"; }
col() { row "$1" | awk -v c="$2" '{ print $(c + 2) }'; }
# The table counts the runs the log shows, mission by mission.
for mission in TUTORIAL ZONE01 YIR01 ZONE02; do
  [ -n "$(row "$mission")" ] || fail "no line for $mission"
  logged=$(grep -c "^Run results: mission=$mission " "$work/session.log")
  [ "$(col "$mission" 1)" -eq "$logged" ] || fail "$mission: the table says $(col "$mission" 1) runs, the log $logged"
done
[ "$(col ZONE02 1)" -ge 1 ] || fail "ZONE02 was never played"
[ "$(col ZONE01 2)" -ge 1 ] || fail "ZONE01 was never won"
grep -q "^Campaign: runs=14 " "$work/table.txt" || fail "the table does not count 14 runs"
# Purchases up to the table (the last visit's shopping comes after it): as many as the log's,
# and the currency they took is the prices it logged.
sed '/^Campaign:/q' "$work/session.log" >"$work/until_table.log"
bought=$(grep -c '^scripted player: buys ' "$work/until_table.log")
[ "$bought" -ge 10 ] || fail "only $bought purchases in fourteen hub visits"
grep -q " purchases=$bought " "$work/table.txt" || fail "the table's purchases differ from the log's $bought"
spent=$(sed -n 's/^scripted player: buys .* for \([0-9]*\);.*/\1/p' "$work/until_table.log" | awk '{ s += $1 } END { print s }')
last=$(grep '^Hub state: ' "$work/until_table.log" | tail -1)
[ "$(echo "$last" | tr ' ' '\n' | sed -n 's/^spentA=//p')" -eq "$spent" ] || fail "spent $spent by the log, $last"

# The welcome gift's button, tapped once; its currency counts among the gains of the checks.
[ "$(grep -c '^scripted player: takes the welcome gift$' "$work/session.log")" -eq 1 ] ||
  fail "the welcome gift was not taken once"
python3 "$(dirname "$0")/../../tools/campaign_rows.py" "$work/table.txt" --played-only >"$work/rows.txt" ||
  fail "rows of the play tests' table its own play did not show: $(grep -v '^reached\|^never\|^not played' "$work/rows.txt")"

# --shopper is checked.
"$game" --headless --autoplay --shopper lavish >"$work/bad.log" 2>&1 && fail "--shopper lavish was taken"
grep -q -- "--shopper takes best, cheapest or none" "$work/bad.log" || fail "no message for --shopper lavish"

finish "a fourteen-run campaign reached ZONE02 and its table agrees with its log"
