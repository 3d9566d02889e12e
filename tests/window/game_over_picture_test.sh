#!/usr/bin/env bash
# The game-over panel as a player sees it on an upright phone, drawn off-screen: a run of the
# first zone played by the scripted finger ends in the hub with the panel open and its five
# chests. The board fits the screen with a margin, the score and its stars show, the video
# button is whole on the screen and the chests are drawn.
# Usage: game_over_picture_test.sh GAME PNG_PROBE WORKDIR
set -uo pipefail
game=$1 probe=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
export SDL_AUDIODRIVER=dummy SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
source "$(dirname "$0")/../session_lib.sh"

"$game" --headless --autoplay --scene ArcadeScene --mission ZONE01 --seed 1 --data-dir "$work/player" \
  --screenshot "$work/gameover.png" >"$work/gameover.log" 2>&1 || fail "the session failed: $(tail -3 "$work/gameover.log")"
grep -q "the game-over panel opens" "$work/gameover.log" || fail "the game-over panel did not open"
grep '^Run results: ' "$work/gameover.log" | grep -Eq " chests=[0-3],[0-3],[0-3],[0-3],[0-3] " ||
  fail "the run did not bring five chests: $(grep '^Run results: ' "$work/gameover.log")"

read -r w h < <("$probe" "$work/gameover.png" size)
[ "${w:-0}" -lt "${h:-0}" ] || fail "the hub is not upright (${w}x${h})"
board() {  # x y: the board's colour there (data/shapes.json "HubPanel")
  read -r r g b < <("$probe" "$work/gameover.png" at "$1" "$2")
  [ $((${r:-0} - 22)) -gt -24 ] && [ $((${r:-0} - 22)) -lt 24 ] && [ $((${g:-0} - 34)) -gt -24 ] &&
    [ $((${g:-0} - 34)) -lt 24 ] && [ $((${b:-0} - 74)) -gt -24 ] && [ $((${b:-0} - 74)) -lt 24 ]
}
orange() {  # x y: a button's colour ("HubButton")
  read -r r g b < <("$probe" "$work/gameover.png" at "$1" "$2")
  [ "${r:-0}" -gt 200 ] && [ "${g:-0}" -gt 140 ] && [ "${b:-255}" -lt 60 ]
}
mid=$((h / 2))
board 20 $mid && board $((w - 20)) $mid || fail "the board does not reach across the screen"
board 3 $mid && fail "the board runs off the left edge"
board $((w - 3)) $mid && fail "the board runs off the right edge"
# The score's gold: the best score's cup and the objectives' medals (data/art/icons).
stars=$("$probe" "$work/gameover.png" count ffd166)
# The chests of rarities 0 to 2 (data/art/chests "HubChest0".."2": a chest's picture shows about
# 900 pixels of its rarity's colour).
chests=0
for colour in 8a6a3a 3a7ad1 a04ad8; do chests=$((chests + $("$probe" "$work/gameover.png" count $colour))); done
echo "stars $stars, chests $chests pixels"
[ "${stars:-0}" -ge 200 ] || fail "the score's stars are not on the screen"
[ "$chests" -ge 3500 ] || fail "the chests are not drawn"
# The video button, 460 wide at the bottom left of the board: both its ends are on screen.
orange $((w * 40 / 540)) $((h * 800 / 960)) && orange $((w * 250 / 540)) $((h * 800 / 960)) ||
  fail "the video button is not whole on the screen"

finish "the game-over panel fits the screen with its chests"
