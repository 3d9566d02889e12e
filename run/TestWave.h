// Until the level generator spawns enemies, the run scene places waves of enemies ahead of
// the ship so that a run can be played: it starts play once the ship has launched, spawns a
// wave every few seconds and returns the enemies the ship has left behind to the pool.
#pragma once
#include <vector>

#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class TestWave : public Component {
  GAME_COMPONENT(TestWave)
public:
  static constexpr int kWaveSize = 6;
  static constexpr float kWaveSeconds = 2.5f;
  static constexpr float kEnemyLife = 150;

  // The enemy template of the waves.
  Ref<GameObject> enemyTemplate;
  // Enemies spawned, and those that died (their carrier parked while exploding).
  int spawned = 0;
  int killed = 0;

  void Start() override;
  void Update() override;

private:
  Task Waves();
  void SpawnWave();
  std::vector<Ref<GameObject>> live_;
};
