#!/bin/bash
# Pictures never change play: one mission autoplayed from one seed gives the same results line
# drawn with the game's pictures, with none of them (shapes only) and not drawn at all; a
# picture that does not read is drawn as its shape, named once in the log; a name of the art
# census with neither picture nor shape stops the game at start.
# Usage: pictures_keep_results_test.sh GAME WORKDIR
set -u
. "$(dirname "$0")/../session_lib.sh"
session_setup "$1" "$2"
data=$(dirname "$game")/data
cp -r "$data" "$work/shapes" && rm -rf "$work/shapes/art"
cp -r "$data" "$work/broken" && mkdir -p "$work/broken/art/chests"
printf "this is not a picture" >"$work/broken/art/chests/HubChest0.svg"
play() {  # name game-data [--screenshot]
  local name=$1 gamedata=$2
  shift 2
  "$game" --headless --game-data "$gamedata" --data-dir "$work/$name" --scene ArcadeScene --autoplay --mission YIR01 \
    --seed 11 --seconds 3000 "$@" >"$work/$name.log" 2>&1 || { fail "$name: $(tail -2 "$work/$name.log")"; return; }
  grep '^Run results: ' "$work/$name.log" >"$work/$name.line" || fail "$name: no results line"
}
play pictures "$data" --screenshot "$work/pictures.png"
play shapes "$work/shapes" --screenshot "$work/shapes.png"
play undrawn "$data"
play broken "$work/broken" --screenshot "$work/broken.png"
for other in shapes undrawn broken; do
  cmp -s "$work/pictures.line" "$work/$other.line" || fail "the $other run differs: $(cat "$work/pictures.line" "$work/$other.line")"
done
cmp -s "$work/pictures.png" "$work/shapes.png" && [ -n "$(ls "$data/art"/*/*.svg 2>/dev/null)" ] &&
  fail "the pictures were not drawn: the screenshot is the shapes' own"
count=$(grep -c "broken/art/chests/HubChest0.svg' could not be read" "$work/broken.log")
[ "$count" = 1 ] || fail "the broken picture was named $count times, not once"
grep -q "pictures:" "$work/undrawn.log" && fail "a session that draws nothing read pictures"
cp -r "$data" "$work/unknown" && echo "icons NoSuchPicture" >>"$work/unknown/art/used.txt"
"$game" --headless --game-data "$work/unknown" --data-dir "$work/unknown_save" --seconds 1 >"$work/unknown.log" 2>&1
status=$?
[ "$status" = 1 ] || fail "a census name without picture or shape did not stop the game (exit $status)"
grep -q "'NoSuchPicture' has neither a picture" "$work/unknown.log" || fail "the refusal does not name the picture"
finish "with pictures, shapes, undrawn and a broken picture: $(cat "$work/pictures.line")"
