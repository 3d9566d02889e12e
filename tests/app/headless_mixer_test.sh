#!/bin/bash
# A headless session never opens the sound output, so it never loads the sound mixer (nor the
# decoders it brings); the game does not link it either.
set -u
here=$(dirname "$0")
source "$here/../session_lib.sh"
session_setup "$1" "$2"

readelf -d "$game" | grep NEEDED >"$work/needed.txt"
grep -q "libstdc++" "$work/needed.txt" || fail "the game's needed libraries were not read: $(cat "$work/needed.txt")"
grep -q "SDL2_mixer" "$work/needed.txt" && fail "the game links the mixer: $(grep SDL2_mixer "$work/needed.txt")"

# Every library the dynamic loader maps, whether needed at start or opened later.
data=$(mktemp -d "$work/data.XXXXXX")
LD_DEBUG=files LD_DEBUG_OUTPUT="$work/loader" "$game" --headless --data-dir "$data" --seed 5 \
  --scene ArcadeScene --autoplay >"$work/session.log" 2>&1 || fail "the headless session failed"
grep -q "Run results:" "$work/session.log" || fail "the headless run gave no results"
cat "$work/loader".* >"$work/loaded.txt" 2>/dev/null
grep -q "file=libstdc++" "$work/loaded.txt" || fail "the loader's record names no library: see $work/loaded.txt"
grep -q "SDL2_mixer" "$work/loaded.txt" && fail "the headless session loaded the mixer"
finish "ok: a headless session never loads the sound mixer"
