#!/usr/bin/env bash
# The hub's panels of a new player in a real window under Xvfb: the name entry with its
# Validate button greyed until a name is typed on the keyboard; after the tutorial run the hub
# tutorial's panel and the level-up board opened by a click on the level button; and the
# run's tutorial panel drawn off-screen. Usage: panels_window_test.sh GAME PNG_PROBE WORKDIR
set -uo pipefail
game=$1 probe=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
export SDL_AUDIODRIVER=dummy
export SDL_RENDER_DRIVER=software
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

wait_for_line() {  # file, text, seconds
  for _ in $(seq $(($3 * 10))); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}
bright_button() {  # file x y: the button colour of data/shapes.json at full strength
  read -r r g b < <("$probe" "$1" at "$2" "$3")
  [ "${r:-0}" -gt 200 ] && [ "${g:-0}" -gt 140 ] && [ "${b:-255}" -lt 60 ]
}
window() { xdotool search --sync --onlyvisible --name "Space Shooter" 2>/dev/null | head -1; }
# A window session that plays from the start screen: the play button pressed, the hub loaded.
hub_session() {  # name seconds -> $pid, $id; $work/NAME.log and .png
  "$game" --data-dir "$work/$1" --seconds "$2" --screenshot "$work/$1.png" >"$work/$1.log" 2>&1 &
  pid=$!
  id=$(window)
  sleep 1.5
  [ -n "$id" ] && xdotool mousemove --window "$id" 225 537 click 1
  wait_for_line "$work/$1.log" "Loader: hub loaded" 30 || fail "$1: the hub did not load"
  sleep 1
}

# The 450 x 800 window shows the 1080 x 1920 hub at 450/1080: Validate sits 110 units above
# the name box's bottom, the level button 110, 70 from the top-left corner.
validate_x=225 validate_y=400 level_x=46 level_y=29

echo "== the name entry of a new player, then a name typed on the keyboard"
hub_session name 8
wait $pid || fail "the name session failed: $(tail -3 "$work/name.log")"
grep -q "a new player: the name entry opens" "$work/name.log" || fail "no name entry"
field=$("$probe" "$work/name.png" count e8eefc)
[ "${field:-0}" -ge 3000 ] || fail "the name field is not drawn (${field:-0} pixels)"
bright_button "$work/name.png" $validate_x $validate_y && fail "Validate is not greyed before a name is typed"

hub_session typed 9
[ -n "$id" ] && xdotool type --window "$id" --delay 80 "Ace"
wait $pid || fail "the typing session failed"
bright_button "$work/typed.png" $validate_x $validate_y || fail "Validate is still greyed after typing a name"

echo "== after the tutorial run: the hub tutorial and the level-up board"
"$game" --headless --autoplay --data-dir "$work/named" --seed 5 --seconds 60 >"$work/named.log" 2>&1 ||
  fail "the first launch failed"
mv "$work/named" "$work/levelup"
hub_session levelup 9
[ -n "$id" ] && xdotool mousemove --window "$id" $level_x $level_y click 1
wait $pid || fail "the level-up session failed"
grep -q "the hub tutorial starts" "$work/levelup.log" || fail "the hub tutorial did not start"
tutorial=$("$probe" "$work/levelup.png" count 1d2d66)
stars=$("$probe" "$work/levelup.png" count ffd166)
echo "hub tutorial panel $tutorial pixels, reward stars $stars pixels"
[ "${tutorial:-0}" -ge 2000 ] || fail "the hub tutorial's panel is not drawn"
[ "${stars:-0}" -ge 300 ] || fail "the level-up board's rewards are not drawn"

echo "== the run's tutorial panel, off-screen"
"$game" --headless --autoplay --scene ArcadeScene --mission TUTORIAL --data-dir "$work/run" --seed 3 --seconds 6 \
  --screenshot "$work/run.png" >"$work/run.log" 2>&1 || fail "the tutorial run failed"
panel=$("$probe" "$work/run.png" count 1d2d66)
echo "run tutorial panel $panel pixels"
[ "${panel:-0}" -ge 5000 ] || fail "no tutorial panel over the run"

[ $failures -eq 0 ] || { echo "$failures failed; logs in $work"; exit 1; }
echo "panel window tests passed"
