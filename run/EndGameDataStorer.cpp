/*
 * Keeps one object with a run's results alive across the scene change until it is terminated.
 */
#include "run/EndGameDataStorer.h"

#include "platform/GameObject.h"
#include "platform/Singleton.h"

void EndGameDataStorer::Awake() {
  if (!ClaimSingleton(instance, this)) return;
  DontDestroyOnLoad(gameObject());
}

void EndGameDataStorer::StoreData(int score, float distance, int nbRessourceA, int lastZone, bool killedLastBoss) {
  lastGameScore = score;
  lastGameDistance = distance;
  collectedResourcesA = nbRessourceA;
  lastVisitedZone = lastZone;
  lastBossKilled = killedLastBoss;
}

void EndGameDataStorer::TerminateDataStorer() {
  // A copy that is not the registered carrier must leave the reference alone.
  if (instance.get() == this) instance = nullptr;
  Destroy(gameObject());
}
