// The Cluster: a shell every 0.5 s, turrets staggered by their number; a shell splits into a
// fan of fragments on the first ship it hits. Only the first Cluster set up plays its shot.
#pragma once
#include "combat/WeaponGlobal.h"
#include "platform/Task.h"

class BulletCluster;

class WeaponCluster : public WeaponGlobal {
  GAME_COMPONENT(WeaponCluster)
public:
  static constexpr float kShellSeconds = 0.5f;
  // The fan: the first fragment leaves at +35 degrees, the fan spans 60.
  static constexpr int kFanStart = 35;
  static constexpr int kFanSpan = 60;

  // The shell template of every Cluster and of every fragment: the last one set up.
  static inline Ref<GameObject> currentBulletUsed;
  TaskHandle clusterRoutine;
  // Cluster weapons set up since the last reset of the weapons' counters.
  static inline int clusterCount = 0;
  bool disableSound = false;

  void Setup() override;
  void Fire(TurretScript* turret, Ship_Behaviour* enemyTarget) override;
  // Ends the shelling; shells and fragments in flight fly on.
  void StopFire(bool endPhase) override;

  // Splits a shell into clusterDIVISION fragments, plays the split effect and parks the shell.
  static void ClusterDivision(BulletCluster* previousBullet);
  // The heading of fragment `i` of `n`, in degrees from the shell's: 35 - i x (60 div (n - 1)),
  // and +35 for a single fragment.
  static int FanAngle(int i, int n);

  Task ClusterLaunch(Ref<Ship_Behaviour> enemyTarget, int index);
};
