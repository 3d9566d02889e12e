/*
 * Moves a ship together with the carrier object that holds it, and puts its combat state back to
 * neutral when it is switched off. The Replace methods hand the ship's own displacement over to
 * its carrier, while FlickerStrike shifts the carrier briefly. FlickerStrike and OnDisable share
 * isFlickering, which tells whether a lift still has to be undone. ReplaceParent works in two
 * calls, state 0 before state 1, with stockPosition carrying the start point between them.
 */
#include "combat/Ship_Behaviour.h"


#include "combat/DamageRules.h"
#include "platform/Operations.h"
#include "platform/Random.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/physics/Rigidbody2D.h"
#include "run/HealthBarScript.h"

GAME_OPERATION(Ship_Behaviour, ReplaceParent);
GAME_OPERATION(Ship_Behaviour, ReplaceBossEndPhase);
GAME_OPERATION(Ship_Behaviour, ReplaceParentCentered);
GAME_OPERATION(Ship_Behaviour, ChangeAnimationRand);
GAME_OPERATION(Ship_Behaviour, ResetShip);

void Ship_Behaviour::TakeDamage(float, Vector3, bool, float) {}

void Ship_Behaviour::Awake() {
  selfrb2d = GetComponent<Rigidbody2D>();
  selftransform = &transform();
}

void Ship_Behaviour::Start() { rotateSpeed = Random::Range(-0.5f, 0.5f); }

void Ship_Behaviour::OnDisable() {
  ResetShip();
  // A parked ship lets its bar go, so a reused ship never shares one and none stays frozen.
  if (HealthBarScript* bar = healthBarInstance.get()) bar->DetachHealthBar();
  healthBarInstance = nullptr;
  if (isFlickering) {
    // Undone here, so the flicker's own ending must not move the carrier again (the
    // component may be switched off while its object stays active and its task runs on).
    StopTask(kFlickerTask);
    if (shipParent) shipParent->transform().Translate(Vector3(0, -kFlickerOffset, 0), true);
    isFlickering = false;
  }
}

void Ship_Behaviour::ResetShip() {
  currentTarget = nullptr;
  isTargetedbyWeapon = false;
  gammaMultiplier = 1;
}

void Ship_Behaviour::ChangeParent(Transform* newParent) {
  if (shipParent) shipParent->transform().SetParent(newParent);
}

void Ship_Behaviour::ChangeVelocity(Vector2 newVelocity) {
  if (!selfrb2d) return;
  // Setting the velocity already held does nothing at all, so the drag is left as it is too.
  if (newVelocity != selfrb2d->velocity()) {
    selfrb2d->SetVelocity(newVelocity);
    selfrb2d->SetDrag(0);
  }
}

void Ship_Behaviour::AdjustSpeed(float newSpeed) {
  if (selfrb2d) selfrb2d->AddRelativeForce(Vector2(0, newSpeed));
}

void Ship_Behaviour::ReplaceParent(int state) {
  Vector3 p = transform().position();
  if (state == 0) {
    stockPosition = Vector2(p.x, p.y);
  } else if (state == 1) {
    if (shipParent) {
      Transform& carrier = shipParent->transform();
      carrier.SetPosition(carrier.position() + Vector3(p.x - stockPosition.x, p.y - stockPosition.y, 0));
    }
    // Moving the carrier takes the ship along, so its world position is written back. With x
    // stored as 2 and the ship now at 5, the carrier moves by 3 and the ship stays at 5.
    transform().SetPosition(p);
    stockPosition = Vector2(0, 0);
  }
}

void Ship_Behaviour::ReplaceBossEndPhase() {
  Vector3 p = transform().position();
  if (shipParent) shipParent->transform().SetPosition(Vector3(p.x, p.y, 0));
  transform().SetLocalPosition(Vector3(0, 0, 0));
}

void Ship_Behaviour::ReplaceBossEndPhasePublic() { ReplaceBossEndPhase(); }

void Ship_Behaviour::ReplaceParentCentered() {
  Vector3 p = transform().position();
  float formerY = 0;
  if (shipParent) {
    Transform& carrier = shipParent->transform();
    formerY = carrier.position().y;
    carrier.SetPosition(Vector3(p.x, formerY, 0));
  }
  // Only x passes to the carrier; the height stays with the ship as a local offset. A ship at (4,
  // 3) over a carrier at y 1 puts the carrier at (4, 1) and the local y at 2.
  transform().SetLocalPosition(Vector3(0, p.y - formerY, 0));
}

void Ship_Behaviour::ChangeAnimationRand() {
  // The upper bound is exclusive for whole numbers, so the draw is 0 to 9.
  animationRand = Random::Range(0, 10);
  if (Animator* animator = GetComponent<Animator>()) animator->SetInteger("AnimatorRand", animationRand);
}

void Ship_Behaviour::CallGammaArmorBreak(float armorBreakFactor) {
  // Breaks build on each other, as the current multiplier is fed back in until ResetShip returns
  // it to 1.
  gammaMultiplier = DamageRules::GammaAfterBreak(gammaMultiplier, armorBreakFactor);
}

Task Ship_Behaviour::FlickerStrike() {
  isFlickering = true;
  if (shipParent) shipParent->transform().Translate(Vector3(0, kFlickerOffset, 0), true);
  co_await WaitSeconds(kFlickerSeconds);
  if (shipParent) shipParent->transform().Translate(Vector3(0, -kFlickerOffset, 0), true);
  isFlickering = false;
}
