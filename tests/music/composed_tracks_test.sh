#!/usr/bin/env bash
# The music files in data/music are what tools/music/compose.py writes from its note
# patterns: a change to one without the other is caught here.
# Arguments: the source tree.
set -euo pipefail
source_tree="$1"
work="$(mktemp -d "${TMPDIR:-/tmp}/spacegame-music-XXXXXX")"
trap 'rm -rf "$work"' EXIT
python3 "$source_tree/tools/music/compose.py" "$work" >"$work/log"
for track in MenuBGM Zone01BGM; do
  cmp -s "$work/$track.mid" "$source_tree/data/music/$track.mid" \
    || { echo "FAIL: data/music/$track.mid is not what tools/music/compose.py writes" >&2; exit 1; }
done
# Each track lasts two to three minutes.
while read -r name bars length; do
  minutes=${length%%:*}
  [ "$minutes" -eq 2 ] || { echo "FAIL: $name lasts $length" >&2; exit 1; }
done < <(sed 's/[:,]\? / /; s/ bars,//' "$work/log")
echo "composed tracks: ok"
