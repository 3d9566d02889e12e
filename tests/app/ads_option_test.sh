#!/bin/bash
# The --ads option: an empty or unknown mode stops the start with a message; a known one
# plays, and a headless session with no fill hears the failed load.
set -u
game="$1"
out="$2"
mkdir -p "$out"
fail() { echo "FAIL: $*"; exit 1; }

for bad in "" "bogus" "fill:-2"; do
  "$game" --headless --ads "$bad" >"$out/bad.log" 2>&1
  code=$?
  [ "$code" -eq 2 ] || fail "--ads '$bad' exited with $code, not 2"
  grep -q -- "--ads: " "$out/bad.log" || fail "--ads '$bad' gave no reason"
done

data=$(mktemp -d "$out/data.XXXXXX")
"$game" --headless --ads no-fill --seconds 5 --seed 3 --data-dir "$data" >"$out/nofill.log" 2>&1 || fail "a no-fill session failed"
grep -q "HandleRewardBasedVideoFailedToLoad event received with message:No fill" "$out/nofill.log" \
  || fail "the no-fill session heard no failed load"
data=$(mktemp -d "$out/data.XXXXXX")
"$game" --headless --ads fill:1 --seconds 5 --seed 3 --data-dir "$data" >"$out/fill.log" 2>&1 || fail "a fill session failed"
grep -q "HandleRewardBasedVideoLoaded event received" "$out/fill.log" || fail "the fill session heard no loaded video"
data=$(mktemp -d "$out/data.XXXXXX")
"$game" --headless --offline --seconds 5 --seed 3 --data-dir "$data" >"$out/offline.log" 2>&1 || fail "an offline session failed"
grep -q "HandleRewardBasedVideoFailedToLoad event received with message:No fill" "$out/offline.log" \
  || fail "offline, a video was filled"
echo "ok"
