/*
 * Runs one shot as a task spread over frames. Launch picks the launch point and starts LaserShoot,
 * which drops the shot if its ray meets nothing or a ship is out of play, then rolls once for the
 * shield. One of two loops follows; both redraw the line through Draw and count down just the
 * frames in which game time advanced. The open loop ends in TakeDamage, the blocked one shows the
 * shield effect and deals no damage. Each way out of the task calls SelfDestruct, which returns
 * the copy to the pool.
 */
#include "combat/Laser_OtherWeapon.h"

#include "combat/ImpactEnergyShield.h"
#include "combat/Player_Stat.h"
#include "core/StorageManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/LineRenderer.h"

GAME_OPERATION(Laser_OtherWeapon, SelfDestruct);

namespace {
Vector2 XY(const Vector3& p) { return Vector2(p.x, p.y); }
Vector3 XYZ(const Vector2& p) { return Vector3(p.x, p.y, 0); }
}  // namespace

void Laser_OtherWeapon::Awake() {
  if (ParticleSystem* muzzle = startPartSys.get()) {
    GameObject* copy = StorageManager::NewInstantiate(muzzle->gameObject(), transform().position(), transform().rotation(),
                                                      gameObject());
    // Kept as a reference because Draw moves and turns this one instance on each drawn frame.
    startPartSysUsable = copy ? copy->GetComponent<ParticleSystem>() : nullptr;
  }
}

void Laser_OtherWeapon::Launch(Ship_Behaviour* launcher, Ship_Behaviour* targetShip, Transform* launchTransform) {
  // The launcher's own transform stands in when no launch point is given; with neither, LaserShoot
  // ends at its first check.
  Transform* from = launchTransform ? launchTransform : (launcher ? &launcher->transform() : nullptr);
  StartTask(kShotTask, LaserShoot(launcher, targetShip, from));
}

void Laser_OtherWeapon::SelfDestruct() { StorageManager::NewDestroy(gameObject(), 0); }

bool Laser_OtherWeapon::Blocked(int r, float energyShieldCD, bool targetIsPlayer) {
  // With a cooldown of 20, a roll of 20 is stopped and a roll of 21 goes through.
  return targetIsPlayer && static_cast<float>(r) <= energyShieldCD;
}

void Laser_OtherWeapon::Draw(const Vector2& from, const Vector2& aim, const Vector2& end) {
  // From (0, 0) with aim (0, 5) the line starts at (0, 0.2).
  const Vector2 start = from + aim.normalized() * kMuzzleOffset;
  if (auto* line = GetComponent<LineRenderer>()) {
    if (line->positionCount() < 2) line->SetPositionCount(2);
    line->SetPosition(0, XYZ(start));
    line->SetPosition(1, XYZ(end));
  }
  if (ParticleSystem* muzzle = startPartSysUsable.get()) {
    muzzle->transform().SetPosition(XYZ(start));
    muzzle->transform().SetUp(XYZ(aim));
  }
}

Task Laser_OtherWeapon::LaserShoot(Ref<Ship_Behaviour> launcher, Ref<Ship_Behaviour> target, Ref<Transform> launchPoint) {
  // A shot whose launcher or target is already gone has nothing to aim at.
  if (!launcher || !target) {
    SelfDestruct();
    co_return;
  }
  // A launcher of radius 5 gets a ray of 5.3, used for this test and again for the blocked line.
  const float reach = launcher->radius + kRayMargin;
  {
    const Vector2 origin = XY(launcher->transform().position());
    const Vector2 aim = XY(target->transform().position()) - origin;
    if (!Physics2D::Raycast(origin, aim, reach, enemyLayerRay)) {
      SelfDestruct();
      co_return;
    }
  }
  if (!launcher->gameObject()->activeInHierarchy() || !target->gameObject()->activeInHierarchy() || target->isExploding) {
    SelfDestruct();
    co_return;
  }

  TreeConverter* talents = TreeConverter::instance.get();
  const int r = talents && talents->eliteShieldBonus ? 0 : Random::Range(0, 100);
  const bool toPlayer = dynamic_cast<Player_Stat*>(target.get()) != nullptr;
  const bool blocked = Blocked(r, talents ? talents->energyShieldCD : 0.0f, toPlayer);
  int counter = kLockFrames;

  if (!blocked) {
    for (;;) {
      // Tested before the hit, since the wait below gives either ship time to leave and the next
      // lines use both.
      if (ShipGone(launcher.get()) || ShipGone(target.get())) break;  // gone meanwhile: no hit
      // The counter goes from 10 to 0 over ten drawn frames and the hit falls on the pass after
      // that. Losing the launch point cuts the lock-on short but still hits.
      if (counter <= 0 || !launchPoint) {
        target->TakeDamage(static_cast<float>(launcher->damage), transform().position(), false, 0);
        break;
      }
      // While game time stands still the loop keeps waiting without using up lock-on frames.
      if (GameTimeAdvanced()) {
        const Vector2 from = XY(launchPoint->position());
        const Vector2 aim = XY(target->transform().position()) - from;
        Draw(from, aim, XY(target->transform().position()));
        counter -= 1;
      }
      co_await NextFrame();
    }
    SelfDestruct();
    co_return;
  }

  GameObject* effect = nullptr;
  if (ImpactEnergyShield* shieldTemplate = impactEnergyShield.get())
    effect = StorageManager::NewInstantiate(shieldTemplate->gameObject(), target->transform().position(),
                                            Quaternion::identity(), nullptr);
  // Held as a reference across the waits, and tested again before each use, because the effect may
  // be gone before the line is.
  Ref<GameObject> effectRef = effect;
  for (;;) {
    if (counter <= 0 || !launchPoint || ShipGone(launcher.get()) || ShipGone(target.get())) break;
    if (GameTimeAdvanced()) {
      const Vector2 from = XY(launchPoint->position());
      const Vector2 aim = XY(target->transform().position()) - from;
      // The line ends where the ray meets the shield, or at the ray's end when it meets nothing.
      const RaycastHit2D hit = Physics2D::Raycast(from, aim, reach, enemyLayerRay);
      Draw(from, aim, hit ? hit.point : from + aim.normalized() * reach);
      // The reversed aim makes the effect's up axis point from the ship back toward the shot.
      if (GameObject* shown = effectRef.get()) shown->transform().SetUp(XYZ(aim * -1.0f));
      counter -= 1;
    }
    co_await NextFrame();
  }
  if (GameObject* shown = effectRef.get()) StorageManager::NewDestroy(shown, 0);
  SelfDestruct();
}
