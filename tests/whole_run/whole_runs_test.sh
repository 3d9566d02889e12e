#!/bin/bash
# Whole runs, headless and autoplayed, one per kind of mission, from a fixed seed: each run
# reaches the hub ("IdleScene") with its one results line and the session ends through the
# quit handling. The same seed twice, in two processes from copies of one data folder, gives
# the same line. Usage: whole_runs_test.sh GAME WORKDIR
set -u
source "$(dirname "$0")/../session_lib.sh" "$@"

# A data folder that every run starts from: a first session's save.
"$game" --data-dir "$work/seed" --seed 3 --seconds 3 >"$work/seed.log" 2>&1 || fail "the first session failed"

run() {  # name mission -> the results line in $work/NAME.line
  local name=$1 mission=$2
  rm -rf "$work/$name" && cp -r "$work/seed" "$work/$name"
  "$game" --data-dir "$work/$name" --scene ArcadeScene --autoplay --mission "$mission" --seed 11 \
    --seconds 3000 >"$work/$name.log" 2>&1 || { fail "$name: the session failed: $(tail -2 "$work/$name.log")"; return; }
  local lines
  lines=$(grep -c '^Run results: ' "$work/$name.log")
  [ "$lines" -eq 1 ] || fail "$name: $lines results lines"
  grep '^Run results: ' "$work/$name.log" >"$work/$name.line"
  # Objectives pass only in a run that reached its check, as the hub grades them.
  grep -Eq ' check=(yes|no) objectives=' "$work/$name.line" || fail "$name: the line does not say whether the run reached its check"
  ! grep -Eq ' check=no objectives=.*pass' "$work/$name.line" || fail "$name: an objective passes without the check"
  grep -q "the run has handed its results to the hub" "$work/$name.log" || fail "$name: the hub never loaded after the run"
  grep -q "Game saved!" "$work/$name.log" || fail "$name: the quit handling did not save"
  echo "$name: $(cat "$work/$name.line")"
}

check() {  # name key=value...
  local name=$1
  shift
  for pair in "$@"; do
    grep -q " $pair\( \|$\)" "$work/$name.line" || fail "$name: no '$pair' in: $(cat "$work/$name.line")"
  done
}

run run ZONE01
check run mission=ZONE01 zone=0
run obj YIR01
check obj mission=YIR01 zone=-1
run infinity INFINITY
check infinity mission=INFINITY zone=3
run daily DAILY
check daily mission=DAILY ended=level-end
run tuto TUTORIAL
check tuto mission=TUTORIAL objectives=pass ended=tutorial-won

# The same run again from a copy of the same data folder, in another process.
cp "$work/run.line" "$work/first.line"
run run ZONE01
cmp -s "$work/first.line" "$work/run.line" || fail "the same seed gave two results: $(cat "$work/first.line") / $(cat "$work/run.line")"

finish "all whole runs reached the hub"
