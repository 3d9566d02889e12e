// The results carrier: made when the run ends, it survives the change of scene and hands
// the hub the run's score, distance, currencies A and B, zone and boss flag; the hub removes it.
#pragma once
#include "platform/Component.h"
#include "platform/Ref.h"

class EndGameDataStorer : public Component {
  GAME_COMPONENT(EndGameDataStorer)
public:
  // The first carrier made; a later copy destroys its own object at once.
  static inline Ref<EndGameDataStorer> instance;

  int lastGameScore = 0;
  float lastGameDistance = 0;
  int collectedResourcesA = 0;
  // The currency B the run's debris paid, credited to the save by the hub like currency A.
  int collectedResourcesB = 0;
  int lastVisitedZone = 0;
  int lastVisitedBiome = 0;
  bool lastBossKilled = false;

  void Awake() override;
  void StoreData(int score, float distance, int nbRessourceA, int lastZone, bool killedLastBoss);
  // Clears instance and destroys the carrier's object.
  void TerminateDataStorer();
};
