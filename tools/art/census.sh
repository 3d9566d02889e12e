#!/bin/sh
# The art census: plays window sessions under Xvfb (every mission's run, and a new player's
# first launch, tutorial and hub autoplayed) with the drawing listing the names it looks up,
# then writes data/art/used.txt from them and the content's own name lists.
# usage: tools/art/census.sh [SECONDS]   (from the source tree, after the release build)
set -eu
seconds=${1:-240}
game=build/release/app/spacegame
logs=$(mktemp -d)
for mission in ZONE01 ZONE02 ZONE03 YIR01 YIR02 YIR03 YIR04 YIR05 YIR06 INFINITY; do
  SPACEGAME_DRAWN_NAMES=$logs/$mission.txt xvfb-run -a "$game" --data-dir "$logs/d_$mission" --seed 3 \
    --scene ArcadeScene --mission "$mission" --autoplay --seconds "$seconds" >"$logs/$mission.log" 2>&1 &
done
SPACEGAME_DRAWN_NAMES=$logs/hub.txt xvfb-run -a "$game" --data-dir "$logs/d_hub" --seed 5 --autoplay --runs 2 \
  --seconds $((seconds * 3)) >"$logs/hub.log" 2>&1 &
wait
python3 tools/art/census.py data data/art/used.txt "$logs"/*.txt
