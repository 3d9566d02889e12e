/*
 * Spawns the burst under WorldGenManager::TMPObjects() rather than under the bomb, so that the
 * burst does not hang on the bomb when SelfDestruct returns it to the pool.
 */
#include "combat/EliteBomb.h"

#include "core/AudioManager.h"
#include "core/StorageManager.h"
#include "platform/Operations.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "run/WorldGenManager.h"

GAME_OPERATION(EliteBomb, BurstInstantiation);
GAME_OPERATION(EliteBomb, SelfDestruct);

void EliteBomb::BurstInstantiation() {
  AudioManager::Play("Nani");
  if (GameObject* burst = burstToInstantiate.get())
    StorageManager::NewInstantiate(burst, transform().position(), Quaternion::identity(), WorldGenManager::TMPObjects());
}

void EliteBomb::SelfDestruct() { StorageManager::NewDestroy(gameObject(), 0); }
