// Debris holding an amount of currency A or B, absorbed from it by clips or controls and
// credited to the run (or, in the hub, to the save). It takes no damage. In a run a touch on
// it absorbs a share, drawn to the ship by an absorb beam.
#pragma once
#include "combat/Ship_Behaviour.h"
#include "platform/Ref.h"

class Garbage_Stat : public Ship_Behaviour {
  GAME_COMPONENT(Garbage_Stat)
public:
  enum class GarbageType { RessourceA = 0, RessourceB = 1 };

  // The amount credited by the absorb that empties it, and what is left to absorb (template).
  int initGarbageValue = 0;
  int GarbageValue = 0;
  // The start value, taken when the debris first starts; every activation restores it.
  int maxGarbageValue = 0;
  GarbageType ressourceType = GarbageType::RessourceA;
  // What one touch absorbs (template), and the absorb-beam effect it plays toward the ship.
  int absorbPerTouch = 1;
  Ref<GameObject> absorbBeam;

  // Known to the scripted player's look for what to tap from its waking to its destruction.
  void Awake() override;
  void OnDestroy() override;
  void Start() override;
  // Full again (after its first start) and turned at random.
  void OnEnable() override;
  // Bound to clips or controls: back to the pool at once.
  void GarbageCollect();
  // Takes `absorbValue` from the debris and credits it (the whole initial value for the absorb
  // that empties it); an emptied debris leaves.
  void AbsorbGarbage(int absorbValue);
  // The run's touch on the debris: the absorb beam toward the player's ship, then
  // `AbsorbGarbage(absorbPerTouch)`. Nothing once the debris is emptied or parked.
  void TouchAbsorb();

private:
  bool started_ = false;
};
