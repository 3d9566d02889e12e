#!/bin/bash
# The front end (window, drawing, text, pictures, sound output) is a module the game loads
# when it draws: a headless session maps none of SDL's libraries; a --screenshot loads the
# module, which shares the game's engine statics instead of keeping copies of its own; a
# module that is missing, broken or lacks its entry is named once, and the session goes on
# without drawing (a window session stops instead).
set -u
here=$(dirname "$0")
source "$here/../session_lib.sh"
session_setup "$1" "$2"
module="$(dirname "$game")/spacegame-frontend.so"
[ -f "$module" ] || fail "no module beside the game: $module"

readelf -d "$game" | grep NEEDED >"$work/needed.txt"
grep -q "libstdc++" "$work/needed.txt" || fail "the game's needed libraries were not read: $(cat "$work/needed.txt")"
grep -q "SDL2" "$work/needed.txt" && fail "the game links SDL: $(grep SDL2 "$work/needed.txt")"
readelf -d "$module" | grep -q "NEEDED.*libSDL2-2.0" || fail "the module does not link SDL"

# loaded LOG: every file the dynamic loader mapped in the session that wrote LOG.*
loaded() { cat "$1".* 2>/dev/null; }

# A headless session, a whole game of two runs: nothing of the front end is mapped.
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/headless" "$game" --headless --data-dir "$work/headless-save" --seed 5 \
  --autoplay --runs 2 >"$work/headless.log" 2>&1 || fail "the headless session failed"
grep -q "Run results:" "$work/headless.log" || fail "the headless game gave no results"
loaded "$work/headless" >"$work/headless-loaded.txt"
grep -q "file=libstdc++" "$work/headless-loaded.txt" || fail "the loader's record names no library"
grep -E "file=[^ ]*(SDL2|spacegame-frontend)" "$work/headless-loaded.txt" | sed 's/^ *[0-9]*: *//' | sort -u >"$work/mapped.txt"
[ -s "$work/mapped.txt" ] && fail "the headless session mapped the front end: $(tr '\n' ' ' <"$work/mapped.txt")"

# A headless session's screenshot loads the module (and SDL with it) and draws.
LD_DEBUG=files,bindings LD_DEBUG_OUTPUT="$work/shot" "$game" --headless --data-dir "$work/shot-save" --seed 1 \
  --scene ArcadeScene --autoplay --seconds 3 --screenshot "$work/shot.png" >"$work/shot.log" 2>&1 \
  || fail "the screenshot session failed"
[ -s "$work/shot.png" ] || fail "no screenshot was written"
loaded "$work/shot" >"$work/shot-loaded.txt"
grep -q "file=.*spacegame-frontend.so" "$work/shot-loaded.txt" || fail "the screenshot did not load the module"
grep -q "file=libSDL2-2.0" "$work/shot-loaded.txt" || fail "the screenshot did not load SDL"

# Every static the module and the game both define (the engine's caches, type records) is the
# game's one copy: each of the module's references binds to the game.
nm -D --defined-only "$game" | awk '{print $3}' | sort >"$work/game-defined.txt"
nm -D --defined-only "$module" | awk '$2 ~ /^[BDVuRGS]$/ {print $3}' | grep -vxE '_end|_edata|__bss_start' \
  | sort | comm -12 - "$work/game-defined.txt" >"$work/shared.txt"
grep -q "ComponentCast" <(c++filt <"$work/shared.txt") || fail "the module shares none of the engine's statics: is it still built against the game?"
while read -r symbol; do
  grep -qF "spacegame-frontend.so [0] to $game [0]: normal symbol \`$symbol'" "$work/shot-loaded.txt" \
    || fail "the module keeps its own copy of $(c++filt "$symbol")"
done <"$work/shared.txt"

# A copy of the game beside a broken module. --game-data: its tables are not beside it.
data="$(dirname "$game")/data"
alone="$work/alone"
mkdir -p "$alone/bin" "$alone/lib/spacegame"
ln "$game" "$alone/bin/spacegame" 2>/dev/null || cp "$game" "$alone/bin/spacegame"
other_library=$(ldd "$game" | awk '/libgcc_s/ {print $3}')
[ -f "$other_library" ] || fail "no library to stand for a module without its entry"
for broken in missing garbage entryless; do
  rm -f "$alone/bin/spacegame-frontend.so" "$alone/lib/spacegame/spacegame-frontend.so"
  case $broken in
    missing) expected="its module was not found" ;;
    garbage) echo "not a library" >"$alone/bin/spacegame-frontend.so"; expected="did not load" ;;
    entryless) cp "$other_library" "$alone/lib/spacegame/spacegame-frontend.so"; expected="has no entry 'spacegame_frontend_functions'" ;;
  esac
  "$alone/bin/spacegame" --headless --game-data "$data" --data-dir "$alone/save-$broken" --seed 1 --scene ArcadeScene \
    --autoplay --seconds 2 --screenshot "$alone/shot.png" >"$alone/$broken.log" 2>&1
  status=$?
  [ "$status" = 1 ] || fail "$broken module: the screenshot session ended with $status, not 1"
  [ "$(grep -c "front end:" "$alone/$broken.log")" = 1 ] || fail "$broken module: not one diagnostic: $(grep "front end:" "$alone/$broken.log")"
  grep -q "front end: .*$expected" "$alone/$broken.log" || fail "$broken module: the diagnostic does not say '$expected'"
  grep -q "session ended" "$alone/$broken.log" || fail "$broken module: the headless session did not go on to its end"
  [ -e "$alone/shot.png" ] && fail "$broken module: a screenshot was written"
  # A window session (a display is named; none is reached) stops with the same diagnostic.
  DISPLAY=:none "$alone/bin/spacegame" --game-data "$data" --data-dir "$alone/window-$broken" --seconds 2 \
    >"$alone/window-$broken.log" 2>&1
  status=$?
  [ "$status" = 1 ] || fail "$broken module: the window session ended with $status, not 1"
  grep -q "front end: .*$expected" "$alone/window-$broken.log" || fail "$broken module: the window session did not say why"
  grep -q "session ended" "$alone/window-$broken.log" && fail "$broken module: the window session played on unseen"
done
finish "ok: headless sessions never map the front end; a screenshot loads it, sharing the game's statics; a broken module is named"
