#!/bin/bash
# A first launch, headless and autoplayed, from an empty data folder: the hub asks for a name,
# the scripted player types one and presses Enter, the tutorial run is played with its panels
# answered and won at its "GG" panel, the hub loads with the result and starts its tutorial,
# and the scripted player visits the boards and the leaderboard (the tutorial mission has no
# board). Two fresh folders
# with the same seed give the same results line. Usage: first_launch_test.sh GAME WORKDIR
set -u
source "$(dirname "$0")/../session_lib.sh" "$@"

play() {  # name -> $work/NAME.log and $work/NAME.line
  local name=$1
  "$game" --data-dir "$work/$name" --headless --autoplay --seed 5 --seconds 90 >"$work/$name.log" 2>&1 ||
    { fail "$name: the session failed: $(tail -2 "$work/$name.log")"; return; }
  grep '^Run results: ' "$work/$name.log" >"$work/$name.line"
  local lines
  lines=$(wc -l <"$work/$name.line")
  [ "$lines" -eq 1 ] || fail "$name: $lines results lines"
  grep -q "a new player: the name entry opens" "$work/$name.log" || fail "$name: no name entry"
  grep -q "the new player is named, the tutorial run starts" "$work/$name.log" || fail "$name: the name was not validated"
  [ "$(grep -c '^Loader: hub loaded' "$work/$name.log")" -ge 2 ] || fail "$name: the hub never loaded after the run"
  grep -q "the hub tutorial starts" "$work/$name.log" || fail "$name: the hub tutorial did not start after the run"
  grep -q "Current Mission not null, calling zone number -1, missin name is TUTORIAL" "$work/$name.log" ||
    fail "$name: the scripted player did not open the leaderboard"
  for pair in mission=TUTORIAL objectives=pass ended=tutorial-won; do
    grep -q " $pair\( \|$\)" "$work/$name.line" || fail "$name: no '$pair' in: $(cat "$work/$name.line")"
  done
  echo "$name: $(cat "$work/$name.line")"
}

play first
play second
cmp -s "$work/first.line" "$work/second.line" ||
  fail "the same seed gave two results: $(cat "$work/first.line") / $(cat "$work/second.line")"

# The save keeps the tutorial state of a named player: a second launch asks for no name.
"$game" --data-dir "$work/first" --headless --seed 5 --seconds 3 >"$work/again.log" 2>&1 || fail "the second launch failed"
grep -q "a new player: the name entry opens" "$work/again.log" && fail "the second launch asked for a name again"

finish "the first launch named the player and played the tutorial"
