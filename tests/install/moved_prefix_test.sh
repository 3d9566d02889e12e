#!/usr/bin/env bash
# Installs the game (stripped: the sanitizer build carries a quarter of a gigabyte of debug
# information) into a temporary prefix, moves the prefix elsewhere and starts the moved
# game headless: it must find its tables in <prefix>/share/spacegame/data. Then a table is
# removed (the start stops and names it), and --game-data names another folder.
# Arguments: the build tree, the source tree's data folder.
set -uo pipefail
build="$1"
source_data="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/spacegame-install-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/log" ] && cat "$work/log" >&2; exit 1; }

cmake --install "$build" --strip --prefix "$work/first" >"$work/install.log" 2>&1 || { cat "$work/install.log" >&2; fail "cmake --install"; }
[ -x "$work/first/bin/spacegame" ] || fail "no bin/spacegame in the prefix"
[ -f "$work/first/share/spacegame/data/texts.json" ] || fail "no share/spacegame/data/texts.json in the prefix"
mv "$work/first" "$work/moved"
game="$work/moved/bin/spacegame"
data="$work/moved/share/spacegame/data"

# Started from another folder, so nothing is found relative to the working directory.
cd /
"$game" --data-dir "$work/save" --seconds 3 --seed 1 >"$work/log" 2>&1 || fail "the moved game did not start"
grep -q "game data: $data," "$work/log" || fail "the moved game does not read $data"
grep -q "Loader: hub loaded" "$work/log" || fail "the hub did not load"
! grep -Eq "not found|no sound is registered|shown as its code" "$work/log" || fail "a table was not read"

# The moved game finds its front end's module in <prefix>/lib/spacegame and draws with it.
[ -f "$work/moved/lib/spacegame/spacegame-frontend.so" ] || fail "no lib/spacegame/spacegame-frontend.so in the prefix"
"$game" --headless --data-dir "$work/save" --seconds 1 --seed 1 --screenshot "$work/shot.png" >"$work/log" 2>&1 \
  || fail "the moved game's screenshot"
grep -q "front end: $work/moved/lib/spacegame/spacegame-frontend.so" "$work/log" || fail "the moved game does not load its module"
[ -s "$work/shot.png" ] || fail "the moved game drew no screenshot"

# A missing table stops the start and says which file is missing in which folder.
mv "$data/sounds.json" "$work/sounds.json"
"$game" --data-dir "$work/save" --seconds 1 >"$work/log" 2>&1 && fail "the game started without sounds.json"
grep -q "cannot start: the data file 'sounds.json' is missing in the folder '$data'" "$work/log" \
  || fail "the missing table is not named"

# --game-data takes the tables from the named folder.
"$game" --data-dir "$work/save" --game-data "$source_data" --seconds 3 >"$work/log" 2>&1 || fail "--game-data"
grep -q "game data: $source_data," "$work/log" || fail "--game-data is not used"
grep -q "Loader: hub loaded" "$work/log" || fail "the hub did not load with --game-data"
# The build tree's game reads the copy of the tables beside it.
"$build/app/spacegame" --data-dir "$work/save" --seconds 1 >"$work/log" 2>&1 || fail "the build tree's game"
grep -q "game data: $build/app/data," "$work/log" || fail "the build tree's game does not read $build/app/data"
echo "installed, moved and started: ok"
