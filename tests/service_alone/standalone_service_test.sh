#!/usr/bin/env bash
# The web service on its own: spacegame-service starts on a free loopback port, two games on
# two data folders each play a run and upload its score to it, so its board of the zone holds
# both; a third game plays offline; the service stops on SIGTERM and its data is there when it
# starts again on the same file.
set -uo pipefail
service_bin=$1 game_bin=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; [ -f "$work/service.log" ] && tail -5 "$work/service.log"; exit 1; }

. "$(dirname "$0")/../support/service_start.sh"
start_service() {
  start_service_logged "$work/service.log" "$service_bin" --port 0 --sqlite "$work/service.sqlite" --version 1 \
    || fail "the service did not start"
}

start_service
case "$url" in http://127.0.0.1:*) ;; *) fail "not bound to loopback: $url" ;; esac
device=0123456789abcdef0123456789abcdef
reply=$(curl -s -X POST "$url/ws/KelvaVask_WS.php/?rquest=write_SaveString" \
  --data "deviceid=$device&savestring=pkceEK&pseudo=Anna")
[ "$reply" = "OK" ] || fail "write_SaveString answered '$reply'"
status=$(curl -s -o /dev/null -w '%{http_code}' "$url/ws/KelvaVask_WS.php/?rquest=read_Score_Kelva_Vask_New&device_id=$device&planet_id=9")
[ "$status" = "400" ] || fail "an unknown zone got $status"

seed=1
for who in a b; do
  "$game_bin" --headless --data-dir "$work/$who" --seed $seed --scene ArcadeScene --autoplay --seconds 600 \
    --service "$url" >"$work/$who.log" 2>&1 || fail "game $who failed"
  seed=$((seed + 1))
  grep -q "web service: $url" "$work/$who.log" || fail "game $who did not use the service"
  grep -q "Sending succeed" "$work/$who.log" || fail "game $who uploaded no score"
  [ ! -e "$work/$who/service.sqlite" ] || fail "game $who started a service of its own"
done
# A third device reads the board of zone 0: its own empty entry, then both games' scores.
board=$(curl -s "$url/ws/KelvaVask_WS.php/?rquest=read_Score_Kelva_Vask_New&device_id=ffffffffffffffffffffffffffffffff&planet_id=0")
entries=$(echo "$board" | tr ';' '\n' | wc -l)
[ "$entries" -eq 3 ] || fail "the shared board holds $entries entries: $board"
for who in a b; do
  grep -q "$(cat "$work/$who/device_id")" <<<"$board" && fail "the board shows a device identifier"
done
"$game_bin" --headless --data-dir "$work/offline" --seed 1 --seconds 3 --offline >"$work/offline.log" 2>&1 \
  || fail "the offline game failed"
grep -q "Error downloading: Cannot resolve destination host (offline)" "$work/offline.log" || fail "offline still asked"

kill -TERM "$pid"; wait "$pid" || fail "the service did not stop cleanly"
start_service
reply=$(curl -s -X POST "$url/ws/KelvaVask_WS.php/?rquest=read_SaveString" --data "deviceid=$device")
kill -TERM "$pid"; wait "$pid"
[ "$reply" = "pkceEK" ] || fail "after a restart the copy reads '$reply'"
echo "standalone service: two games and an offline one played, the data survived a restart"
