#!/bin/bash
# The hourly present in play. A new player's first reading of the service's clock makes the
# present due; back from the tutorial run the scripted player taps it, watches its video,
# claims it and opens its five chests before the session ends. With every video closed
# without its reward (--ads close-only) the present is never claimed: each skipped video lets
# the player press it again, a few times, and then go on with the session.
# Usage: present_test.sh GAME WORKDIR
set -u
source "$(dirname "$0")/../session_lib.sh" "$@"

"$game" --headless --autoplay --runs 1 --seed 5 --data-dir "$work/watched" >"$work/watched.log" 2>&1 ||
  fail "the session failed: $(tail -3 "$work/watched.log")"
log="$work/watched.log"
grep -q "^scripted player: taps the present" "$log" || fail "the present was never tapped"
grep -q "^UIManager: the present's claim button shows" "$log" || fail "the present's video did not show the claim"
[ "$(grep -c '^UIManager: the present opens five chests' "$log")" -eq 1 ] || fail "the present was not opened once"
# Continue closed the run's panel and then the present's, its five chests opened.
[ "$(grep -c '^AdMob Cache: Reseting boolean after GameOver Close' "$log")" -eq 2 ] ||
  fail "the present's panel was not left after its chests were opened"
grep -q "the run has handed its results to the hub; the session ends" "$log" || fail "the session did not end"

"$game" --headless --autoplay --runs 1 --seed 5 --ads close-only --data-dir "$work/skipped" >"$work/skipped.log" 2>&1 ||
  fail "the close-only session failed: $(tail -3 "$work/skipped.log")"
log="$work/skipped.log"
grep -q "AdMob Cache: the video was closed without its reward" "$log" || fail "no video was closed without reward"
grep -q "^UIManager: the present's video was not watched" "$log" || fail "the present did not hear its video was skipped"
grep -q "^UIManager: the present opens five chests" "$log" && fail "the present was claimed without a watched video"
[ "$(grep -c '^scripted player: taps the present' "$log")" -ge 2 ] || fail "the present could not be pressed again"
grep -q "the run has handed its results to the hub; the session ends" "$log" || fail "the close-only session did not end"

grep '^scripted player: .*present\|^UIManager: the present' "$work/watched.log" "$work/skipped.log"
finish "the scripted player claimed the present and left every panel"
