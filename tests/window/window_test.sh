#!/usr/bin/env bash
# The game in a real window under Xvfb: the start screen is drawn, a click on the play button
# loads the hub, the session ends with its save written, closing the window quits through
# the game's quit handling (save written), and an autoplayed run shows the ship and enemies. Usage: window_test.sh GAME PNG_PROBE CLOSE_WINDOW WORKDIR
set -uo pipefail
game=$1 probe=$2 closer=$3 work=$4
rm -rf "$work" && mkdir -p "$work"
. "$(dirname "$0")/xvfb_session.sh"

echo "== the start screen"
"$game" --data-dir "$work/start" --seconds 3 --screenshot "$work/start.png" >"$work/start.log" 2>&1 ||
  fail "the start session failed: $(tail -3 "$work/start.log")"
grep -q "window: 450 x 800" "$work/start.log" || fail "no window was opened: $(head -3 "$work/start.log")"
colours=$("$probe" "$work/start.png" colours) || fail "no start screenshot"
[ "${colours:-0}" -ge 8 ] || fail "the start screen has only ${colours:-0} colours"
read -r r g b < <("$probe" "$work/start.png" at $play_x $play_y)
[ "${r:-0}" -gt 200 ] && [ "${g:-0}" -gt 140 ] && [ "${b:-255}" -lt 60 ] ||
  fail "no play button at $play_x,$play_y (found $r $g $b)"
grep -q "HeadlessAutoStart" "$work/start.log" && fail "the window session pressed its own start button"

echo "== a click on play loads the hub; the session's end saves"
# (25 s: on a loaded machine the sanitizer build takes seconds to open its window and start)
"$game" --data-dir "$work/click" --seconds 25 >"$work/click.log" 2>&1 &
pid=$!
click_play "$work/click.log"
wait $pid || fail "the click session failed"
grep -q "Loader: hub loaded" "$work/click.log" || fail "the hub did not load after the click"
grep -q "Game saved!" "$work/click.log" || fail "the session ended without saving"
[ -s "$work/click/persistent/localData.binary" ] || fail "no save file was written"

echo "== closing the window quits through the quit handling"
"$game" --data-dir "$work/close" >"$work/close.log" 2>&1 &
pid=$!
click_play "$work/close.log"
wait_for_line "$work/close.log" "Loader: hub loaded" 30 || fail "the hub did not load"
rm -f "$work/close/persistent/localData.binary"
"$closer" "Space Shooter" || fail "the window could not be closed"
for _ in $(seq 150); do kill -0 $pid 2>/dev/null || break; sleep 0.1; done
if kill -0 $pid 2>/dev/null; then
  fail "the game did not quit when its window was closed"
  kill $pid
fi
wait $pid || fail "the closed session failed"
grep -q "Game saved!" "$work/close.log" || fail "closing the window did not save"
[ -s "$work/close/persistent/localData.binary" ] || fail "no save file after the close"

echo "== a run, autoplayed: the window opens in landscape and follows a resize"
# The run's camera keeps ahead of the ship, so the ship is in view on a landscape screen: a
# session that starts with the run opens 800 x 450, resized here to 960 x 540. The first
# zone's run keeps its ship for minutes (an Infinity run's level-75 enemies now end it within
# seconds); enemies come and go, so the run is looked at after a few lengths of play, and
# one picture with the ship and an enemy in it is enough.
run_seen=0
for seconds in 14 10 18; do
  "$game" --data-dir "$work/run$seconds" --scene ArcadeScene --mission ZONE01 --autoplay --seed 7 --seconds $seconds \
    --screenshot "$work/run$seconds.png" >"$work/run$seconds.log" 2>&1 &
  pid=$!
  if xdotool search --sync --onlyvisible --name "Space Shooter" >/dev/null 2>&1; then
    xdotool windowsize "$(xdotool search --name "Space Shooter" | head -1)" 960 540
  fi
  wait $pid || fail "the run session failed: $(tail -3 "$work/run$seconds.log")"
  grep -q "window: 800 x 450" "$work/run$seconds.log" || fail "the run did not open in landscape"
  read -r w h < <("$probe" "$work/run$seconds.png" size)
  [ "${w:-0}" = 960 ] && [ "${h:-0}" = 540 ] || fail "the window did not follow the resize (${w}x${h})"
  colours=$("$probe" "$work/run$seconds.png" colours)
  [ "${colours:-0}" -ge 8 ] || fail "the run picture has only ${colours:-0} colours"
  # The ship's and the enemies' colours in their pictures (data/art/hulls, data/art/enemies):
  # the first hull's cyan trim and the enemies' dark red.
  ship=$("$probe" "$work/run$seconds.png" count 5fd4ff)
  enemies=$("$probe" "$work/run$seconds.png" count 7a1c20)
  echo "after $seconds s: ship $ship pixels, enemies $enemies pixels"
  [ "${ship:-0}" -ge 30 ] && [ "${enemies:-0}" -ge 300 ] && run_seen=1 && break
done
[ $run_seen = 1 ] || fail "no picture of the run showed both the ship and an enemy"

echo "== the run's end turns the window upright for the hub, centred on the display"
# An Infinity run's level-75 enemies end it within seconds of play; the hub then wants the phone
# upright, and a window session stays in the hub it came back to. On a loaded machine those
# seconds take longer, so the window is watched for as long as the session lasts, and closed
# once it has turned.
"$game" --data-dir "$work/turn" --scene ArcadeScene --mission INFINITY --autoplay --seed 7 --seconds 120 \
  >"$work/turn.log" 2>&1 &
pid=$!
turned=""
if xdotool search --sync --onlyvisible --name "Space Shooter" >/dev/null 2>&1; then
  window=$(xdotool search --name "Space Shooter" | head -1)
  while kill -0 $pid 2>/dev/null; do
    geometry=$(xdotool getwindowgeometry "$window" 2>/dev/null | tr '\n' ' ')
    # The size and the move to the centre reach the window manager one after the other.
    case "$geometry" in *"Geometry: 450x800"*) turned=$geometry ;; esac
    case "$turned" in *"Position: 415,112"*) break ;; esac
    sleep 0.5
  done
  case "$turned" in *"Position: 415,112"*)
    wait_for_line "$work/turn.log" "Loader: hub loaded" 60 || fail "the hub did not load after the turn"
    "$closer" "Space Shooter" || fail "the turned window could not be closed" ;;
  esac
fi
wait $pid || fail "the turning session failed: $(tail -3 "$work/turn.log")"
grep -q "Loader: hub loaded" "$work/turn.log" || fail "the hub did not load after the run"
# The display is 1280 x 1024: an upright 450 x 800 window centred on it sits at 415,112.
case "$turned" in *"Position: 415,112"*) echo "turned: $turned" ;; *) fail "the turned window is not centred: ${turned:-never turned}" ;; esac

echo "== the same run headless draws its last frame off-screen, in landscape"
"$game" --headless --data-dir "$work/headless" --scene ArcadeScene --mission ZONE01 --autoplay --seed 7 \
  --seconds 14 --screenshot "$work/headless.png" >"$work/headless.log" 2>&1 || fail "the headless run failed"
grep -q "window:" "$work/headless.log" && fail "--headless opened a window"
read -r w h < <("$probe" "$work/headless.png" size)
[ "${w:-0}" = 960 ] && [ "${h:-0}" = 540 ] || fail "the headless picture is ${w}x${h}"
ship=$("$probe" "$work/headless.png" count 5fd4ff)
enemies=$("$probe" "$work/headless.png" count 7a1c20)
echo "headless after 14 s: ship $ship pixels, enemies $enemies pixels"
[ "${ship:-0}" -ge 30 ] && [ "${enemies:-0}" -ge 300 ] || fail "the headless picture lacks the ship or the enemies"

finish "window tests passed"
