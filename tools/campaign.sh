#!/bin/bash
# The long campaign: the scripted player plays RUNS runs from a fresh folder for each seed,
# and so do the two control players (one that buys nothing, one that buys the cheapest item
# once a visit). Each session's campaign table goes to OUT/<player>-seed<N>.txt; the first
# seed is played twice and its two tables must be the same byte for byte; OUT/summary.txt
# holds each session's wall time, runs per minute, game seconds per wall second and peak
# memory, and OUT/faults.txt every session whose table's checks failed. Each session of the
# best player also gets OUT/<name>-rows.txt: the rows of the play-coverage table its own play
# showed (tools/campaign_rows.py), and summary.txt a line of the rows it did not reach.
# Usage: tools/campaign.sh GAME OUT [RUNS=60] [SEEDS="1 2 ... 10"] [JOBS=4] [PLAYERS="best none cheapest"]
# GAME_ARGS in the environment adds options to every session (e.g. "--game-data DIR").
set -u
game=${1:?usage: campaign.sh GAME OUT [RUNS] [SEEDS] [JOBS] [PLAYERS]}
out=${2:?usage: campaign.sh GAME OUT [RUNS] [SEEDS] [JOBS] [PLAYERS]}
runs=${3:-60}
seeds=${4:-"1 2 3 4 5 6 7 8 9 10"}
jobs=${5:-4}
players=${6:-"best none cheapest"}
mkdir -p "$out"
game=$(cd "$(dirname "$game")" && pwd)/$(basename "$game")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

# One session: a fresh folder, the table and the figures of /usr/bin/time.
play() {
  local player=$1 seed=$2 name=$3
  local dir="$work/$name"
  mkdir -p "$dir"
  /usr/bin/time -f "%e %M" -o "$dir/time" "$game" --headless --autoplay --runs "$runs" --seed "$seed" \
    --shopper "$player" --data-dir "$dir/save" ${GAME_ARGS:-} >"$dir/log" 2>&1
  grep '^Campaign:' "$dir/log" >"$out/$name.txt"
  local wall mem seconds
  read -r wall mem <"$dir/time"
  seconds=$(sed -n 's/^Run results:.* seconds=\([0-9.]*\)$/\1/p' "$dir/log" | awk '{ s += $1 } END { printf "%.0f", s }')
  awk -v n="$name" -v w="$wall" -v m="$mem" -v g="$seconds" -v r="$runs" 'BEGIN {
    printf "%-18s wall %7.1f s  runs/min %6.1f  game s per wall s %6.1f  peak memory %6.1f MiB\n",
      n, w, (w > 0 ? r * 60 / w : 0), (w > 0 ? g / w : 0), m / 1024 }' >"$dir/summary"
  rm -rf "$dir/save"
}
export -f play
export game out runs work GAME_ARGS

start=$(date +%s)
{
  for seed in $seeds; do
    for player in $players; do echo "$player $seed $player-seed$seed"; done
  done
  first=${seeds%% *}
  echo "best $first best-seed$first-again"
} | xargs -P "$jobs" -L 1 bash -c 'play "$0" "$1" "$2"'
end=$(date +%s)

{
  echo "campaign of $runs runs, seeds $seeds, players $players: $((end - start)) s of wall time"
  cat "$work"/*/summary
} >"$out/summary.txt"
: >"$out/faults.txt"
for table in "$out"/*-seed*.txt; do
  case $table in *-rows.txt) continue ;; esac
  grep -q '^Campaign: checks pass$' "$table" || echo "$(basename "$table"): checks did not pass" >>"$out/faults.txt"
done
for table in "$out"/best-seed*.txt; do
  case $table in *-rows.txt) continue ;; esac
  rows="${table%.txt}-rows.txt"
  python3 "$(dirname "$0")/campaign_rows.py" "$table" >"$rows"
  echo "$(basename "$table" .txt): $(tail -1 "$rows")" >>"$out/summary.txt"
done
first=${seeds%% *}
if [[ " $players " == *" best "* ]] && ! cmp -s "$out/best-seed$first.txt" "$out/best-seed$first-again.txt"; then
  echo "seed $first: the two tables differ" >>"$out/faults.txt"
fi
cat "$out/summary.txt" "$out/faults.txt"
[ ! -s "$out/faults.txt" ]
