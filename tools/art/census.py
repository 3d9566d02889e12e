#!/usr/bin/env python3
"""The art census: merges the names the drawing looked up in window sessions (files written
with SPACEGAME_DRAWN_NAMES set, see tools/art/census.sh) with the content's own name lists,
sorts them into the art's families and writes data/art/used.txt.

usage: census.py GAME_DATA_DIR OUT_FILE LOG...
"""
import json
import os
import re
import sys

# Family of a name, the first rule whose pattern is the whole name; any other is "shapes":
# kept as the table's shape on purpose (panels, bars, buttons, dims, gauges, shadows, lines,
# trails and the backdrop's gradients).
RULES = [
    (r"Hull_\d+", "hulls"),
    (r"DroneSkin_\d+", "drones"),
    (r"Turret_.*|EnemyMissile|EnemyMine|ShootableWeapon|EnemyLaserMuzzle|EnemyBeamLoading", "weapons"),
    (r"BolterCannon|LaserBeam|PlasmaBall|Rocket|ClusterShell|EnemyGun|DroneGun|EnemyBeamEffect|EliteBomb", "shots"),
    (r"Boss_.*|BossPart_.*", "bosses"),
    (r"EL0.*|EliteDrone_.*|ShieldGenerator|EnemyEliteBomb|DPSMeterDial|EliteSkull", "elites"),
    (r"(Hunter|Hammer|Tuto|Radioactive|Marked)_.*|GunTurret|WallTurret|EnemyTuto.*|EnemyNormal", "enemies"),
    (r"Digit_\d", "digits"),
    (r"Chest.*|HubChest\d", "chests"),
    (r"HealthGlobe.*|MissionGlobe|HubLootToken", "pickups"),
    (r"Backdrop.*|HubMapBack|Star", "backdrops"),
    (r".*Explosion|.*Burst.*|.*Impact|Sparks|Glow|.*Aura|BurningShip|Debris.*|AbsorbBeam|GravityWell|TargetRing|"
     r"LinkerMarker|EnemyHealCircle|EliteShieldBubble|ClusterSplit|EnemyLaserWeapon|GammaRay|LootSparks.|"
     r"BossPartFlames|BossBurning|BossShield.*|RadioactiveGlow|DroneShield", "effects"),
    (r"(Icon|WeaponIcon|BonusIcon|LevelUpReward|ComboText)_.*|HubIcon.*|HubCurrencyB|HudResourceA|HudHeart|HudLife|"
     r"HudClover|HubEmblem.*|HubMapButton(Run|Obj|Inf|Daily)|HubLock|HubLocked|HubOwned|HubEquipped|HubNew|"
     r"HubSuccess|HubBestScore|HubObj(Easy|Medium|Hard|Gold|Empty)|HubDiff\d|ChallengeStar|ChallengeCheck|"
     r"Hub(Music|Sound)(On|Off)|Indic(Ready|Aiming|Firing)|HangarSlot(Attack|Repair|Free)|GameOverSign|HubBadge|"
     r"TitleShip|HudChest|UltraBeamBolt|BoostArrow|HubPresent|TutorialHand", "icons"),
]
# The hangar shows the run's own pictures: these names take the picture of another when they
# have none of their own (data/art/aliases.json), so they are not listed apart.
ALIASED = re.compile(r"HangarShip_\d+$|HangarDrone_\d+$")


def family(name):
    for pattern, fam in RULES:
        if re.fullmatch(pattern, name):
            return fam
    return "shapes"


def content_names(data):
    """The names the content draws, from its own tables, seen in play or not."""
    names = set(f"Hull_{i}" for i in range(20)) | set(f"DroneSkin_{i}" for i in range(8))
    names |= set(f"Digit_{i}" for i in range(10))
    names |= {"Turret_" + w for w in ("Bolter", "Fuser", "Laser", "Rocket", "Gravity", "Cluster", "Flak", "Beam")}
    text = open(os.path.join(data, "level_enemies.json")).read()
    names |= set(re.findall(r'"((?:Hunter|Hammer|Tuto|Marked|Radioactive|EL0\d)_[A-Za-z]+|GunTurret|WallTurret)"', text))
    bosses = json.load(open(os.path.join(data, "bosses.json")))
    for key in ("bosses", "phasedBosses"):
        for boss in bosses.get(key, []):
            names.add(boss["name"])
            short = boss["name"][len("Boss_"):]
            for i, _ in enumerate(boss.get("parts", [])):
                names.add(f"BossPart_{short}_{i}")
    # Names the code and the tables give objects and images, as written: a table name that
    # none of them writes and no session drew is drawn by nothing.
    table = json.load(open(os.path.join(data, "shapes.json")))
    exact = {s["name"] for s in table["shapes"] if not s["name"].endswith("*")}
    root = os.path.dirname(os.path.abspath(data))
    written, prefixes, suffixes = set(), set(), set()
    for folder in ("content", "combat", "run", "hub", "hub_ui", "core", "data"):
        for base, _, files in os.walk(os.path.join(root, folder)):
            for f in files:
                if f.endswith((".cpp", ".h", ".json")) and f != "shapes.json":
                    text = open(os.path.join(base, f)).read()
                    written |= set(re.findall(r'"([A-Za-z][A-Za-z0-9_]*)"', text))
                    prefixes |= set(re.findall(r'"([A-Za-z][A-Za-z0-9]*_)"\s*\+', text))
                    suffixes |= set(re.findall(r'\+\s*"([A-Z][A-Za-z0-9]*)"', text))
    names |= exact & written
    names |= {n for n in exact if any(n.startswith(p) for p in prefixes) or any(n.endswith(x) for x in suffixes)}
    # Each environment's backdrop scene, and the hub's own.
    for env in json.load(open(os.path.join(data, "environments.json")))["environments"]:
        names.add("Backdrop_" + env["scene"])
    names.add("BackdropScene")
    catalogue = open(os.path.join(data, "catalogue.json")).read()
    names |= set(re.findall(r'"(Icon_[A-Z0-9_]+)"', catalogue))
    return names


def main():
    data, out, logs = sys.argv[1], sys.argv[2], sys.argv[3:]
    table = json.load(open(os.path.join(data, "shapes.json")))
    exact = {s["name"] for s in table["shapes"] if not s["name"].endswith("*")}
    patterns = sorted((s["name"][:-1] for s in table["shapes"] if s["name"].endswith("*")), key=len, reverse=True)

    def has_shape(name):
        return name in exact or any(name.startswith(p) for p in patterns)

    seen = set()
    for log in logs:
        seen |= {line.strip() for line in open(log) if line.strip()}
    names = (seen | content_names(data)) - {n for n in seen | content_names(data) if ALIASED.match(n)}
    unknown = sorted(n for n in names if not has_shape(n))
    names -= set(unknown)
    for n in unknown:
        print(f"census: '{n}' is drawn but has no shape (drawn as a grey rectangle); left out", file=sys.stderr)
    by_family = {}
    for n in names:
        by_family.setdefault(family(n), []).append(n)
    with open(out, "w") as f:
        f.write("# Every name the game draws, by family: `<family> <Name>`, one a line (tools/art/census.sh).\n")
        f.write("# A name needs a picture data/art/<family>/<Name>.svg, or for the family \"shapes\" keeps its\n")
        f.write("# shape of data/shapes.json (panels, bars, buttons, gauges, shadows, lines and trails).\n")
        for fam in sorted(by_family):
            f.write(f"\n# {fam}: {len(by_family[fam])}\n")
            for n in sorted(by_family[fam], key=lambda s: [int(t) if t.isdigit() else t for t in re.split(r"(\d+)", s)]):
                f.write(f"{fam} {n}\n")
    # Table names nothing draws.
    unused = sorted(n for n in exact if n not in names and not ALIASED.match(n))
    print("census: table names never drawn: " + " ".join(unused), file=sys.stderr)


if __name__ == "__main__":
    main()
