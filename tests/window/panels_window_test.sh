#!/usr/bin/env bash
# The hub's panels of a new player in a real window under Xvfb: the name entry with its
# Validate button greyed until a name is typed on the keyboard; after the tutorial run the hub
# tutorial's panel and the level-up board opened by a click on the level button, and the
# leaderboard opened by a click; and the run's tutorial panel drawn off-screen. Usage: panels_window_test.sh GAME PNG_PROBE WORKDIR
set -uo pipefail
game=$1 probe=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/xvfb_session.sh"

bright_button() {  # file x y: the button colour of data/shapes.json at full strength
  read -r r g b < <("$probe" "$1" at "$2" "$3")
  [ "${r:-0}" -gt 200 ] && [ "${g:-0}" -gt 140 ] && [ "${b:-255}" -lt 60 ]
}
# A window session that plays from the start screen: the play button pressed, the hub loaded.
hub_session() {  # name seconds -> $pid, $id; $work/NAME.log and .png
  "$game" --data-dir "$work/$1" --seconds "$2" --screenshot "$work/$1.png" >"$work/$1.log" 2>&1 &
  pid=$!
  id=$(game_window)
  click_play "$work/$1.log"
  wait_for_line "$work/$1.log" "Loader: hub loaded" 30 || fail "$1: the hub did not load"
  sleep 1
}

# The 450 x 800 window shows the 1080 x 1920 hub at 450/1080: Validate sits 110 units above
# the name box's bottom, the level button 110, 70 from the top-left corner.
validate_x=225 validate_y=400 level_x=46 level_y=29

echo "== the name entry of a new player, then a name typed on the keyboard"
hub_session name 14
wait $pid || fail "the name session failed: $(tail -3 "$work/name.log")"
grep -q "a new player: the name entry opens" "$work/name.log" || fail "no name entry"
field=$("$probe" "$work/name.png" count e8eefc)
[ "${field:-0}" -ge 3000 ] || fail "the name field is not drawn (${field:-0} pixels)"
bright_button "$work/name.png" $validate_x $validate_y && fail "Validate is not greyed before a name is typed"

hub_session typed 15
[ -n "$id" ] && xdotool type --window "$id" --delay 80 "Ace"
wait $pid || fail "the typing session failed"
bright_button "$work/typed.png" $validate_x $validate_y || fail "Validate is still greyed after typing a name"

echo "== after the tutorial run: the hub tutorial and the level-up board"
"$game" --headless --autoplay --data-dir "$work/named" --seed 5 --seconds 60 >"$work/named.log" 2>&1 ||
  fail "the first launch failed"
cp -r "$work/named" "$work/ranking"
mv "$work/named" "$work/levelup"
hub_session levelup 15
[ -n "$id" ] && xdotool mousemove --window "$id" $level_x $level_y click 1
wait $pid || fail "the level-up session failed"
grep -q "the hub tutorial starts" "$work/levelup.log" || fail "the hub tutorial did not start"
tutorial=$("$probe" "$work/levelup.png" count 1d2d66)
stars=$("$probe" "$work/levelup.png" count ffd166)
echo "hub tutorial panel $tutorial pixels, reward stars $stars pixels"
[ "${tutorial:-0}" -ge 2000 ] || fail "the hub tutorial's panel is not drawn"
[ "${stars:-0}" -ge 300 ] || fail "the level-up board's rewards are not drawn"

echo "== the leaderboard of the daily and no-mission board, from the game's own web service"
# The board the game's service (its data in the folder) already holds: the player's own best
# and four other pilots' (names as character codes: Nova, Zed, Kira, Orion).
db=$work/ranking/service.sqlite
device=$(sqlite3 "$db" "SELECT device_id FROM players LIMIT 1" 2>&1)
[ -n "$device" ] || fail "the first launch left no player in the service"
sqlite3 "$db" "INSERT INTO scores VALUES
  ('$device', 4, 3, 120, '65a99a101', 0, 0, 1, 2, 3, 4, 5, 1700000000),
  ('other-device-1', 4, 9, 800, '78a111a118a97', 2, 7, 7, 3, 3, 1, 1, 1700000000),
  ('other-device-2', 4, 7, 640, '90a101a100', 1, 2, 2, 2, 8, 8, 8, 1700000000),
  ('other-device-3', 4, 5, 410, '75a105a114a97', 0, 5, 6, 7, 0, 1, 2, 1700000000),
  ('other-device-4', 4, 2, 95, '79a114a105a111a110', 2, 4, 4, 4, 4, 4, 4, 1700000000);" ||
  fail "the scores could not be put in the service"
hub_session ranking 15
# The leaderboard button: 110, 330 units from the bottom-right corner.
[ -n "$id" ] && xdotool mousemove --window "$id" 404 662 click 1
wait $pid || fail "the leaderboard session failed"
grep -q "LeaderBoardString = " "$work/ranking.log" || fail "the leaderboard was not fetched: $(grep -i "ranking\|ERREUR" "$work/ranking.log" | head -3)"
grep -q "Number of Entry:6" "$work/ranking.log" || fail "the board is not the player's line and the five best"
grep -q "ENTRY8: 3" "$work/ranking.log" || fail "the player's own best is not the first entry"
panel=$("$probe" "$work/ranking.png" count 16224a) lines=$("$probe" "$work/ranking.png" count 22305f)
# Weapon colours of the lines: Rocket (3) and Beam (7).
rocket=$("$probe" "$work/ranking.png" count ff8c1a) beam=$("$probe" "$work/ranking.png" count ff66d9)
echo "leaderboard panel $panel, score lines $lines, rocket $rocket, beam $beam pixels"
[ "${panel:-0}" -ge 20000 ] || fail "the leaderboard is not drawn"
[ "${lines:-0}" -ge 20000 ] || fail "the leaderboard shows no score lines"
[ "${rocket:-0}" -ge 50 ] && [ "${beam:-0}" -ge 50 ] || fail "the lines' weapon colours are not drawn"

echo "== the run's tutorial panel, off-screen"
"$game" --headless --autoplay --scene ArcadeScene --mission TUTORIAL --data-dir "$work/run" --seed 3 --seconds 6 \
  --screenshot "$work/run.png" >"$work/run.log" 2>&1 || fail "the tutorial run failed"
panel=$("$probe" "$work/run.png" count 1d2d66)
echo "run tutorial panel $panel pixels"
[ "${panel:-0}" -ge 5000 ] || fail "no tutorial panel over the run"

finish "panel window tests passed"
