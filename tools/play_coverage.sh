#!/usr/bin/env bash
# Play coverage: builds the game with coverage counters (build/coverage), plays a whole
# campaign from a fresh folder (60 runs, seed 1, the scripted player shopping and choosing its
# missions as a player does), then every mission of data/missions.json headless with the
# scripted player, each from a fresh first session's save, plus a hub session from the start screen and new players played from the title by the
# scripted player (named, the tutorial run, the hub's boards and missions from the star map,
# then its look round the hub), the campaign's player again on a reinstalled phone (its save
# from the web service), and reports with Debian's gcovr which of the game's functions
# (core, combat, run, hub, hub_ui, content, app) ever ran in play.
# Usage: tools/play_coverage.sh [JOBS] [RUNS]   (default 6 parallel compiles and games, 60 runs)
# Writes build/coverage/report/summary.txt (the figures: all of it, the campaign's folders
# combat, run, hub, hub_ui and core together, and each folder), never_run.txt (file:line
# function; the campaign's folders first) and campaign_rows.txt (the rows of the play tests'
# table the campaign's own play showed, tools/campaign_rows.py). Why each function of
# never_run.txt does not run is kept in docs/never_run.md; mend that file when the list changes.
set -euo pipefail
jobs=${1:-6}
campaign_runs=${2:-60}
source_dir=$(cd "$(dirname "$0")/.." && pwd)
build="$source_dir/build/coverage"
report="$build/report"
command -v gcovr >/dev/null || { echo "play_coverage: gcovr is missing (tools/setup.sh installs it)" >&2; exit 1; }

cmake -S "$source_dir" -B "$build" -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS="--coverage" \
  -DCMAKE_EXE_LINKER_FLAGS="--coverage" >/dev/null
cmake --build "$build" -j "$jobs" --target spacegame
game="$build/app/spacegame"
find "$build" -name '*.gcda' -delete
# The compiler check of the configure step is no code of the game.
find "$build/CMakeFiles" -path '*CompilerId*' -name '*.gcno' -delete
rm -rf "$report" && mkdir -p "$report/sessions"
work=$(mktemp -d "${TMPDIR:-/tmp}/spacegame-coverage-XXXXXX")
trap 'rm -rf "$work"' EXIT

# A first session makes the save every mission starts from; it is the hub session too.
"$game" --headless --data-dir "$work/seed" --seed 3 --seconds 30 >"$report/sessions/hub.log" 2>&1 ||
  { echo "play_coverage: the hub session failed" >&2; tail -5 "$report/sessions/hub.log" >&2; exit 1; }

# The campaign: a fresh folder, the runs played from the title; its counters merge when it exits.
campaign() {
  if "$game" --headless --data-dir "$work/campaign" --autoplay --runs "$campaign_runs" --seed 1 \
       >"$report/sessions/campaign.log" 2>&1; then
    echo "campaign: $(grep -c '^Run results: ' "$report/sessions/campaign.log") runs, $(grep -m1 '^Campaign: checks' "$report/sessions/campaign.log" || echo 'no checks line')"
    # The rows of the play tests' table its own play showed; a shorter campaign answers for
    # the missions it played.
    local only=()
    [ "$campaign_runs" -ge 60 ] || only=(--played-only)
    python3 "$source_dir/tools/campaign_rows.py" "$report/sessions/campaign.log" "${only[@]}" \
      >"$report/campaign_rows.txt" || true
    echo "campaign: $(tail -1 "$report/campaign_rows.txt") (see $report/campaign_rows.txt)"
  else
    echo "campaign: the session failed (see $report/sessions/campaign.log)"
  fi
}
campaign &
campaign_pid=$!

missions=$(python3 -c 'import json,sys; print(" ".join(m["missionName"] for m in json.load(open(sys.argv[1]))["missions"]))' \
  "$source_dir/data/missions.json")
play() {  # mission: one autoplayed run to the hub; the counters merge as each game exits
  local m=$1
  cp -r "$work/seed" "$work/$m"
  if "$game" --headless --data-dir "$work/$m" --scene ArcadeScene --autoplay --mission "$m" --seed 11 \
       --seconds 3000 >"$report/sessions/$m.log" 2>&1; then
    echo "$m: $(grep -m1 '^Run results: ' "$report/sessions/$m.log" || echo 'no results line')"
  else
    echo "$m: the session failed (see $report/sessions/$m.log)"
  fi
}
# A new player from the title: seed, runs and advert mode. Seven runs reach player level 2
# (its level-up board, the drone panel); with every video closed unwatched the chests and the
# present wait for a video that never pays.
from_title() {
  local name=$1 seed=$2 runs=$3 ads=$4
  if "$game" --headless --data-dir "$work/$name" --autoplay --runs "$runs" --seed "$seed" --ads "$ads" \
       >"$report/sessions/$name.log" 2>&1; then
    echo "$name: $(grep -c '^Run results: ' "$report/sessions/$name.log") runs, $(grep '^Hub state: ' "$report/sessions/$name.log" | tail -1 | cut -d' ' -f3-7)"
  else
    echo "$name: the session failed (see $report/sessions/$name.log)"
  fi
}
running=0
for m in title-seven-runs title-unwatched-videos $missions; do
  case $m in
    title-seven-runs) from_title "$m" 1 7 fill & ;;
    title-unwatched-videos) from_title "$m" 5 2 close-only & ;;
    *) play "$m" & ;;
  esac
  running=$((running + 1))
  if [ "$running" -ge "$jobs" ]; then wait -n; running=$((running - 1)); fi
done
wait
wait "$campaign_pid" || true
# The campaign's player on a reinstalled phone: the same device, no file of its own; the
# hub takes the save the web service kept, and one more run is played on it.
mkdir -p "$work/reinstalled"
cp "$work/campaign/device_id" "$work/campaign/service.sqlite" "$work/reinstalled/" 2>/dev/null &&
  from_title reinstalled 4 1 fill
# The seven-run player comes back from the title for one more run on its save.
cp -r "$work/title-seven-runs" "$work/title-return" && from_title title-return 2 1 fill

# The game's own code only: not the engine, the tests or the tools.
filters=()
for folder in core combat run hub hub_ui content app; do filters+=(--filter "$source_dir/$folder/"); done
gcovr --root "$source_dir" --object-directory "$build" "${filters[@]}" --json "$report/coverage.json" \
  --print-summary >"$report/gcovr_summary.txt"
python3 - "$report" "$source_dir" <<'PY'
import json, os, sys
report, root = sys.argv[1], sys.argv[2]
data = json.load(open(os.path.join(report, "coverage.json")))
by_folder, never = {}, []
for f in data["files"]:
    folder = f["file"].split("/")[0]
    seen = {}
    for fn in f.get("functions", []):
        # A function inlined in several places is one function of the source.
        key = (fn["lineno"], fn["name"])
        seen[key] = seen.get(key, 0) + fn["execution_count"]
    for (line, name), count in seen.items():
        run, total = by_folder.get(folder, (0, 0))
        by_folder[folder] = (run + (count > 0), total + 1)
        if count == 0:
            never.append(f"{f['file']}:{line} {name}")
campaign_folders = ("combat", "run", "hub", "hub_ui", "core")
run = sum(r for r, _ in by_folder.values())
total = sum(t for _, t in by_folder.values())
crun = sum(by_folder.get(f, (0, 0))[0] for f in campaign_folders)
ctotal = sum(by_folder.get(f, (0, 0))[1] for f in campaign_folders)
lines = [f"functions of the game run in play: {run} of {total} ({100.0 * run / max(total, 1):.1f}%)",
         f"functions of combat, run, hub, hub_ui and core: {crun} of {ctotal} ({100.0 * crun / max(ctotal, 1):.1f}%)"]
for folder in sorted(by_folder):
    r, t = by_folder[folder]
    lines.append(f"  {folder:8} {r:5} of {t:5} ({100.0 * r / max(t, 1):.1f}%)")
open(os.path.join(report, "summary.txt"), "w").write("\n".join(lines) + "\n")
never.sort(key=lambda n: (n.split("/")[0] not in campaign_folders, n))
open(os.path.join(report, "never_run.txt"), "w").write("\n".join(never) + "\n")
print("\n".join(lines))
print(f"{len(never)} functions never ran: {os.path.join(report, 'never_run.txt')}")
print("why each never runs: docs/never_run.md")
PY
