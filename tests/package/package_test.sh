#!/usr/bin/env bash
# The Debian packages: built from the release build, unpacked into a folder of their own, the
# game plays a headless run from there and the service answers its clock, stops on SIGTERM
# and keeps its data; the unit passes systemd's check and both packages pass lintian.
set -uo pipefail
source_dir=$1 release_dir=$2 work=$3
rm -rf "$work" && mkdir -p "$work"
fail() { echo "FAIL: $*"; exit 1; }

# The packages, from the release build (`make test` builds it before running the tests).
# Configured each time, so a build folder made before the packaging came knows its targets.
cmake -S "$source_dir" -B "$release_dir" -DCMAKE_BUILD_TYPE=Release >"$work/configure.log" 2>&1 \
  || { tail -20 "$work/configure.log"; fail "release configure"; }
cmake --build "$release_dir" -j "$(nproc)" --target spacegame spacegame-service package_files >"$work/build.log" 2>&1 \
  || { tail -20 "$work/build.log"; fail "the release build"; }
(cd "$release_dir" && cpack -B "$work/debs" >"$work/cpack.log" 2>&1) || { tail -20 "$work/cpack.log"; fail "cpack"; }
game_deb=$(ls "$work"/debs/spacegame_*_amd64.deb 2>/dev/null | head -1)
service_deb=$(ls "$work"/debs/spacegame-service_*_amd64.deb 2>/dev/null | head -1)
[ -n "$game_deb" ] && [ -n "$service_deb" ] || fail "the two packages were not made: $(ls "$work/debs")"

# What each package holds, and the service's settings file kept as a conffile.
game_files=$(dpkg-deb -c "$game_deb" | awk '{print $6}')
for f in ./usr/games/spacegame ./usr/lib/spacegame/spacegame-frontend.so ./usr/share/spacegame/data/missions.json ./usr/share/applications/spacegame.desktop \
  ./usr/share/icons/hicolor/48x48/apps/spacegame.png ./usr/share/icons/hicolor/scalable/apps/spacegame.svg \
  ./usr/share/man/man6/spacegame.6.gz ./usr/share/doc/spacegame/copyright ./usr/share/doc/spacegame/changelog.Debian.gz; do
  grep -qx "$f" <<<"$game_files" || fail "spacegame lacks $f"
done
service_files=$(dpkg-deb -c "$service_deb" | awk '{print $6}')
for f in ./usr/bin/spacegame-service ./lib/systemd/system/spacegame-service.service \
  ./etc/spacegame-service/spacegame-service.conf ./usr/share/man/man1/spacegame-service.1.gz \
  ./usr/share/doc/spacegame-service/copyright ./usr/share/doc/spacegame-service/changelog.Debian.gz; do
  grep -qx "$f" <<<"$service_files" || fail "spacegame-service lacks $f"
done
dpkg-deb --ctrl-tarfile "$service_deb" | tar -xO ./conffiles | grep -qx /etc/spacegame-service/spacegame-service.conf \
  || fail "the settings file is not a conffile"
depends=$(dpkg-deb -f "$game_deb" Depends)
for p in libsdl2-2.0-0 libsdl2-ttf-2.0-0 libsdl2-image-2.0-0 libsdl2-mixer-2.0-0 fonts-dejavu-core timgm6mb-soundfont; do
  grep -q "$p" <<<"$depends" || fail "the game does not depend on $p: $depends"
done
root=$work/root
dpkg-deb -x "$game_deb" "$root" && dpkg-deb -x "$service_deb" "$root" || fail "dpkg-deb -x"
if command -v file >/dev/null; then
  file "$root/usr/games/spacegame" | grep -q "not stripped" && fail "the game is not stripped"
fi

# The unpacked game finds its tables beside it and plays.
"$root/usr/games/spacegame" --headless --data-dir "$work/player" --seed 1 --scene ArcadeScene --autoplay \
  --seconds 20 >"$work/game.log" 2>&1 || { tail -20 "$work/game.log"; fail "the unpacked game failed"; }
grep -q "session ended" "$work/game.log" || fail "the unpacked game did not play to its end"
grep -q "cannot start" "$work/game.log" && fail "the unpacked game missed its data"
# It draws with the front end's module from /usr/lib/spacegame.
"$root/usr/games/spacegame" --headless --data-dir "$work/player" --seconds 1 --screenshot "$work/shot.png" \
  >"$work/shot.log" 2>&1 || { tail -20 "$work/shot.log"; fail "the unpacked game's screenshot"; }
grep -q "front end: $root/usr/lib/spacegame/spacegame-frontend.so" "$work/shot.log" || fail "the unpacked game did not load its module"
[ -s "$work/shot.png" ] || fail "the unpacked game drew no screenshot"

# The unpacked service, started with the packaged settings file (its database moved to the
# work folder and a free port), answers its clock, stops on SIGTERM and keeps its data.
sed -e "s|^sqlite = .*|sqlite = $work/service.sqlite|" -e "s|^port = .*|port = 0|" \
  "$root/etc/spacegame-service/spacegame-service.conf" >"$work/service.conf"
. "$(dirname "$0")/../support/service_start.sh"
start_service() {
  start_service_logged "$work/service.log" "$root/usr/bin/spacegame-service" --config "$work/service.conf" \
    || fail "the unpacked service did not start"
}
start_service
clock=$(curl -s "$url/ws/GameLog.php/?rquest=get_ServerTime")
[[ "$clock" =~ ^[0-9]+$ ]] && [ "$clock" -gt 1700000000 ] || fail "the clock answered '$clock'"
device=0123456789abcdef0123456789abcdef
reply=$(curl -s -X POST "$url/ws/KelvaVask_WS.php/?rquest=write_SaveString" --data "deviceid=$device&savestring=pkceEK&pseudo=Anna")
[ "$reply" = "OK" ] || fail "write_SaveString answered '$reply'"
kill -TERM "$pid"; wait "$pid" || fail "the service did not stop cleanly on SIGTERM"
grep -q "spacegame-service stopped" "$work/service.log" || fail "the service did not say it stopped"
start_service
reply=$(curl -s -X POST "$url/ws/KelvaVask_WS.php/?rquest=read_SaveString" --data "deviceid=$device")
kill -TERM "$pid"; wait "$pid"
[ "$reply" = "pkceEK" ] || fail "after a restart the copy reads '$reply'"

# systemd's own check of the unit, run on a copy naming the unpacked program. It exits 0 on
# values it ignores, so anything it prints is a failure.
mkdir -p "$work/unit"
sed "s|^ExecStart=/usr/bin/spacegame-service|ExecStart=$root/usr/bin/spacegame-service|" \
  "$root/lib/systemd/system/spacegame-service.service" >"$work/unit/spacegame-service.service"
systemd-analyze verify --man=no "$work/unit/spacegame-service.service" >"$work/verify.log" 2>&1 \
  || { cat "$work/verify.log"; fail "systemd-analyze verify failed"; }
[ -s "$work/verify.log" ] && { cat "$work/verify.log"; fail "systemd-analyze verify complained"; }

# lintian: no errors in either package.
lintian --fail-on error "$game_deb" "$service_deb" >"$work/lintian.log" 2>&1
status=$?
grep -v "running with root privileges" "$work/lintian.log"
[ "$status" -eq 0 ] || fail "lintian found errors"
echo "packages: both built, the unpacked game played and the unpacked service answered; unit and lintian clean"
