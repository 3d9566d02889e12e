// The run controller of "ArcadeScene": the run's phase and the phase changes other parts of
// the game ask for. For now it holds what the ship and the elite bonuses use; the touch
// loop, the shooting, the score and the end of the run complete it.
#pragma once
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"

class ArcadeGameManager : public Component {
  GAME_COMPONENT(ArcadeGameManager)
public:
  // The current run controller; a later copy destroys its own object.
  static inline Ref<ArcadeGameManager> instance;

  // 0 start, 1 play, 2 continue offer, 3 last stand or escape, 4 ended, 5 paused.
  int gamePhase = 0;
  bool playerCanShoot = true;
  // The continue was offered in this run.
  bool hasCheckedContinue = false;
  // Templates spawned by the elite bonuses "Shield" and "Bomb".
  Ref<GameObject> eliteShieldObject;
  Ref<GameObject> eliteBombObject;

  void Awake() override;
  void Start() override;

  // Sets the phase; entering play also lets the player shoot.
  void GamePhaseSelect(int phaseNumber);
  // The ship's life reached 0: the one continue when a bonus life remains, else the last stand.
  void CheckContinue();
  // Phase 2, the game frozen while the continue is offered.
  void ContinuePhase();
  // The last stand: phase 3, the ship out of reach, time slowed to a fifth.
  void IEMEndGame();
  // The full special recharge of the elite bonus "Special" (the special gauge joins later).
  void CallRoutineFullSpecialRegen() {}
};
