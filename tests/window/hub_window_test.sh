#!/usr/bin/env bash
# The hub in a real window under Xvfb, for a player past the first zone: a click on play, a
# click on the star map's button shows the map under the top bar; then the scripted finger
# (after a click on play) opens the map, taps the Infinity mission and GO!, plays the run (its
# level-75 enemies end it within seconds) and is back in the hub, whose top bar and main menu
# the last picture shows; and a click on the armory's button and on a weapon shows its board.
# Usage: hub_window_test.sh GAME PNG_PROBE WORKDIR
set -uo pipefail
game=$1 probe=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/xvfb_session.sh"

# The star map's button is 150 canvas units above the bottom.
map_x=225 map_y=737

# Pixels of the pictures' colours (data/art/icons): currency A's icon in the top bar, the
# objective missions' and the run missions' buttons on the map (the star map's button in the
# main menu, a shape of data/shapes.json, has the run missions' colour).
count() { "$probe" "$1" count "$2"; }

# A player past the first zone (named, the tutorial run and the first zone played, which opens
# the Infinity mission), from a headless session.
"$game" --headless --autoplay --runs 2 --seed 7 --data-dir "$work/player" >"$work/player.log" 2>&1 ||
  fail "the first launch failed: $(tail -3 "$work/player.log")"
cp -r "$work/player" "$work/map" && cp -r "$work/player" "$work/run" && cp -r "$work/player" "$work/armory"

echo "== a click on the star map's button shows the map under the top bar"
"$game" --data-dir "$work/map" --seconds 12 --screenshot "$work/map.png" >"$work/map.log" 2>&1 &
pid=$!
click_play "$work/map.log"
wait_for_line "$work/map.log" "Loader: hub loaded" 20 || fail "the hub did not load"
sleep 0.5
click $map_x $map_y
wait $pid || fail "the map session failed: $(tail -3 "$work/map.log")"
colours=$("$probe" "$work/map.png" colours)
[ "${colours:-0}" -ge 8 ] || fail "the map picture has only ${colours:-0} colours"
bar=$(count "$work/map.png" f4c430) objective=$(count "$work/map.png" 2fa39a) run=$(count "$work/map.png" 2c6fd1)
echo "map: top bar $bar, objective missions $objective, run missions $run pixels"
[ "${bar:-0}" -ge 40 ] || fail "the map picture has no top bar"
[ "${objective:-0}" -ge 1000 ] || fail "the map picture shows no objective missions"
[ "${run:-0}" -ge 150 ] || fail "the map picture shows no run mission"

echo "== the armory's button, then a weapon's description board with its price and Buy"
# The armory's button is 330 units left of the centre, Gravity the first weapon of the second row.
"$game" --data-dir "$work/armory" --seconds 12 --screenshot "$work/armory.png" >"$work/armory.log" 2>&1 &
pid=$!
click_play "$work/armory.log"
wait_for_line "$work/armory.log" "Loader: hub loaded" 20 || fail "the hub did not load"
sleep 0.5 && click 87 746 && sleep 1 && click 71 330
wait $pid || fail "the armory session failed: $(tail -3 "$work/armory.log")"
header=$(count "$work/armory.png" ffb34d) buy=$(count "$work/armory.png" 2fb36b)
echo "armory: board header $header, Buy $buy pixels"
[ "${header:-0}" -ge 15000 ] || fail "the description board's header is not drawn"
[ "${buy:-0}" -ge 4000 ] || fail "the description board shows no Buy button"

echo "== the scripted finger picks a mission, taps GO!, plays the run and is back in the hub"
# No advert is filled: a window's video waits for its Close button, which is another test's.
# The player buys one item a visit, as the armory tests let it buy all it can: in a window every
# purchase is a real-time round of taps, and this test is about the map and the run.
"$game" --data-dir "$work/run" --autoplay --runs 1 --mission INFINITY --seed 7 --seconds 300 --ads no-fill --shopper cheapest \
  --screenshot "$work/hub.png" >"$work/run.log" 2>&1 &
pid=$!
click_play "$work/run.log"
wait $pid || fail "the run session failed: $(tail -3 "$work/run.log")"
grep -q "scripted player: chooses INFINITY" "$work/run.log" || fail "the Infinity mission was not chosen"
[ "$(grep -c '^Run results: ' "$work/run.log")" -eq 1 ] || fail "no run was played"
[ "$(grep -c '^Hub state: ' "$work/run.log")" -eq 1 ] || fail "the player did not come back to the hub"
read -r w h < <("$probe" "$work/hub.png" size)
[ "${w:-0}" -lt "${h:-0}" ] || fail "the hub is not upright (${w}x${h})"
bar=$(count "$work/hub.png" f4c430) menu=$(count "$work/hub.png" 2c6fd1)
echo "hub: top bar $bar, star map button $menu pixels"
[ "${bar:-0}" -ge 40 ] || fail "the hub picture has no top bar"
[ "${menu:-0}" -ge 1000 ] || fail "the hub picture has no star map button"

finish "hub window tests passed"
