#!/usr/bin/env bash
# Starts the game headless the ways a player or a maintainer can get wrong and checks that
# each is refused or reported with its reason and a non-zero exit, never played on quietly:
# empty option values, a data folder that cannot be made, a screenshot that cannot be written,
# and tables that parse but cannot serve (in a copy of the data folder); and a save killed
# mid-write leaves no temporary file behind once the game starts again.
# Arguments: the game, the source tree's data folder.
set -uo pipefail
game="$1"
source_data="$2"
work="$(mktemp -d "${TMPDIR:-/tmp}/spacegame-refused-XXXXXX")"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; [ -f "$work/log" ] && tail -20 "$work/log" >&2; exit 1; }
# Runs the game; the exit code is in $code, the output in $work/log.
play() { "$game" --headless --seconds 1 --seed 1 "$@" >"$work/log" 2>&1; code=$?; }

for option in --data-dir --game-data --mission --screenshot --scene --ads; do
  play --data-dir "$work/save" "$option" ""
  [ "$code" -eq 2 ] || fail "$option \"\" exited with $code"
  grep -q -- "$option: an empty value is refused" "$work/log" || fail "$option \"\" is not refused"
done

touch "$work/a-file"
play --data-dir "$work/a-file/save"
[ "$code" -ne 0 ] || fail "a session that saved nothing exited with 0"
grep -q "nothing of this session could be saved: the data folder '$work/a-file/save' is missing" "$work/log" \
  || fail "the lost session gives no reason"

play --data-dir "$work/save" --screenshot /dev/full
[ "$code" -ne 0 ] || fail "a screenshot on a full disk exited with 0"
grep -q "screenshot: '/dev/full' could not be written (No space left on device)" "$work/log" \
  || fail "the failed screenshot is not reported"
play --data-dir "$work/save" --screenshot "$work/shot.png"
[ "$code" -eq 0 ] && [ -s "$work/shot.png" ] || fail "a screenshot to a good place failed"

# A save killed mid-write left its temporary files, and so did a write of the preferences:
# the next session's start removes them.
mkdir -p "$work/killed/persistent"
play --data-dir "$work/killed" --seconds 6
for left in localData.binary.tmp-2147483646-0a1b2c3d4e5f localData_backup.binary.tmp-2147483646-00ff00ff00ff; do
  echo "half a save" >"$work/killed/persistent/$left"
done
echo '{"local": "half' >"$work/killed/preferences.json.tmp-2147483646-0a1b2c3d4e5f"
play --data-dir "$work/killed" --seconds 6
[ "$code" -eq 0 ] || fail "the session after the kill failed"
! ls "$work/killed/persistent" | grep -q '\.tmp-' || fail "the interrupted save's temporary files are still there"
grep -q "temporary file(s) of an interrupted save" "$work/log" || fail "the cleanup is not logged"
! ls "$work/killed" | grep -q '\.tmp-' || fail "the interrupted preference write's temporary file is still there"
grep -q "temporary file(s) of an interrupted write of $work/killed/preferences.json" "$work/log" ||
  fail "the preferences' cleanup is not logged"

# Tables that are valid JSON but cannot serve: the start stops naming the file and the entry.
broken() {  # file, python expression changing `d`, expected fault
  rm -rf "$work/data" && cp -r "$source_data" "$work/data"
  python3 -c "import json,sys; p=sys.argv[1]; d=json.load(open(p)); $2; json.dump(d, open(p, 'w'))" "$work/data/$1"
  play --data-dir "$work/save" --game-data "$work/data"
  [ "$code" -eq 1 ] || fail "$1 ($2): the game started (exit $code)"
  grep -qF "$3" "$work/log" || fail "$1 ($2): the fault is not named: $3"
  ! grep -q "Loader: hub loaded" "$work/log" || fail "$1 ($2): the hub loaded"
}
broken weapons.json "d['streams'] = []" 'data/weapons.json: "streams": the list is empty'
broken catalogue.json "d['entries'] = []" 'data/catalogue.json: "entries": the list is empty'
broken catalogue.json "d['entries'].append(d['entries'][0])" "the code is already used by an earlier entry"
broken formations.json "d['formations'] = []" "data/formations.json: \"formations\": the formation 'Hunter_01' is missing"
broken missions.json "d['missions'][0]['actionZone'] = 2000000000" \
  "data/missions.json: mission 0 'ZONE01': \"actionZone\" 2000000000 is outside 0 to 20000"
broken missions.json "d['missions'][0]['enemyDensity'] = 1000000" "\"enemyDensity\" 1000000 is outside 0 to 100"
broken sounds.json "d['sounds'].append(d['sounds'][0])" "data/sounds.json: \"sounds\" entry"
broken star_map.json "d['buttons'] = []" 'data/star_map.json: "buttons": the map has no mission button'
broken animation/bosses.json "d['clips'] = []" 'data/animation/bosses.json: read: the table: it holds no clip'
broken animation/ships.json "d['clips'][0]['loop'] = 'yes'" '"loop" is not true or false'
broken challenges.json "d['challenges'] = []" 'data/challenges.json: "challenges": needs the eight categories'
broken links.json "d = {}" 'data/links.json: "storePage": "storePage" is missing'
broken biomes.json "d['biomes'][0]['enemySpawnRate'] = 1e9" '"enemySpawnRate" is above 100'
broken sounds.json "del d['sounds'][8]['voice']" "'BolterShot': it needs either a \"voice\" or a \"track\""
broken sounds.json "d['sounds'][8]['voice']['layers'][0]['wave'] = 'pulse'" "'BolterShot': its voice: layer 0: \"wave\" is not"
broken sounds.json "d['sounds'][0]['track'] = 'music/Gone.mid'" "'MenuBGM': the track 'music/Gone.mid' is missing"
# A table cut in half: the start names it.
rm -rf "$work/data" && cp -r "$source_data" "$work/data"
head -c "$(( $(stat -c %s "$source_data/leaderboard.json") / 2 ))" "$source_data/leaderboard.json" >"$work/data/leaderboard.json"
play --data-dir "$work/save" --game-data "$work/data"
[ "$code" -eq 1 ] || fail "leaderboard.json cut in half: the game started (exit $code)"
grep -qF "data/leaderboard.json" "$work/log" || fail "leaderboard.json cut in half: the file is not named"
echo "refused starts: ok"
