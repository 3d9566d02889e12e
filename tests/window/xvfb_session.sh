# Sourced by the window tests: the settings of a game under Xvfb, a display of its own on the
# first free number, and the waits and clicks the tests share. Expects $work (an empty folder).

export SDL_AUDIODRIVER=dummy   # no sound card on test machines
export SDL_RENDER_DRIVER=software
# SDL opens and unloads desktop libraries (D-Bus, X11 modules) whose small leaks at exit are
# not the game's; the game's own code is leak-checked by the off-screen tests of test_platform.
export ASAN_OPTIONS="detect_leaks=0${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
source "$(dirname "${BASH_SOURCE[0]}")/../session_lib.sh"

Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
trap 'kill $xvfb 2>/dev/null; wait $xvfb 2>/dev/null' EXIT
for _ in $(seq 50); do [ -s "$work/display" ] && break; sleep 0.1; done
[ -s "$work/display" ] || { echo "FAIL: Xvfb did not start"; cat "$work/xvfb.log"; exit 1; }
export DISPLAY=":$(head -1 "$work/display")"

# The default window, 450 x 800, shows the 1080 x 1920 screen at 450/1080; the play button is
# 330 canvas units below the centre.
play_x=225 play_y=537

wait_for_line() {  # file, text, seconds
  for _ in $(seq $(($3 * 10))); do grep -q "$2" "$1" 2>/dev/null && return 0; sleep 0.1; done
  return 1
}

# The game's window once it shows (empty when it never does).
game_window() { xdotool search --sync --onlyvisible --name "Space Shooter" 2>/dev/null | head -1; }

click() {  # x y, in the game's window
  xdotool mousemove --window "$(xdotool search --name "Space Shooter" | head -1)" "$1" "$2" click 1
}

# Clicks play once the start screen shows it: the start checks its tables after the window is
# open, which takes longer on a busy machine, so a click that came too early is repeated until
# the hub's loading has begun (a tap on the loading screen is ignored).
click_play() {  # log file
  local window
  window=$(game_window)
  [ -n "$window" ] || return
  sleep 1.5
  for _ in $(seq 30); do
    xdotool mousemove --window "$window" $play_x $play_y click 1
    wait_for_line "$1" "Loader:" 1 && return
  done
}

# Ends the test with the count of what failed.
