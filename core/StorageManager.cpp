/*
 * Reuses game objects by name: each pool name maps to a holder object whose children are the free
 * copies. A spawn takes the holder's first child and a despawn puts the object back, so a copy
 * finds its way home only if its name matches its template's. Delayed parks and playing effects
 * run as tasks that share pendingParks_: each carries a key and a ticket, and checks them after
 * its wait so that an overtaken task changes nothing. With no instance set, spawning and parking
 * fall back to plain creation and destruction.
 */
#include "core/StorageManager.h"

#include <string_view>

#include "platform/Log.h"
#include "platform/Singleton.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/particles/ParticleSystem.h"
#include "run/WorldGenManager.h"

namespace {
constexpr std::string_view kCloneSuffix = "(Clone)";
constexpr std::string_view kStorageSuffix = " Storage";
}  // namespace

void StorageManager::Awake() { ClaimSingleton(instance, this); }

std::string StorageManager::PoolName(const std::string& name) {
  std::string out;
  out.reserve(name.size());
  size_t from = 0;
  // Copies the text between the marks and skips each mark. For "A(Clone)(Clone)" the marks are
  // found at 1 and 8, copying resumes at 8 and then at 15, the end, and the result is "A".
  for (size_t at = name.find(kCloneSuffix); at != std::string::npos; at = name.find(kCloneSuffix, from)) {
    out.append(name, from, at - from);
    from = at + kCloneSuffix.size();
  }
  out.append(name, from, std::string::npos);
  return out;
}

GameObject* StorageManager::KnownStorage(std::string_view poolName) const {
  // The map's std::less<> allows this look-up by string_view without building a std::string.
  auto it = storageDict.find(poolName);
  // An entry whose holder has been destroyed also gives null, so callers treat it like a missing
  // one.
  return it == storageDict.end() ? nullptr : it->second.get();
}

GameObject* StorageManager::FindStorage(const std::string& poolName) {
  GameObject* storage = KnownStorage(poolName);
  if (!storage) Log::Warn("No storage found for:", poolName);
  return storage;
}

void StorageManager::UniqueStorageCreation(const GameObject* object) {
  if (object) StorageFor(PoolName(object->name()));
}

GameObject* StorageManager::StorageFor(const std::string& poolName) {
  if (GameObject* known = KnownStorage(poolName)) return known;
  // A holder destroyed behind the pool's back is replaced, so that parked copies never
  // end up loose in the scene.
  GameObject* storage = GameObject::Create(poolName + std::string(kStorageSuffix), gameObject());
  // Overwrites a dead entry under the same name as well as adding a new one.
  storageDict[poolName] = storage;
  return storage;
}

// Being a child of the holder is what marks a copy as free; there is no separate list of parked
// copies.
void StorageManager::Park(GameObject& object, GameObject& storage) {
  object.SetActive(false);
  object.SetParent(&storage);
}

GameObject* StorageManager::NewInstantiate(const GameObject* original, const Vector3& position,
                                           const Quaternion& rotation, GameObject* parent) {
  if (!original) {
    Log::Error("NewInstantiate: no object to spawn");
    return nullptr;
  }
  if (StorageManager* pool = instance.get()) {
    GameObject* storage = pool->KnownStorage(original->name());
    if (storage && storage->childCount() > 0) {
      GameObject* reused = storage->GetChild(0);
      // Drops a wait left over from the copy's previous use, which would otherwise park it in the
      // middle of the new one.
      pool->pendingParks_.Cancel(PendingParks::KeyOf(*reused));
      reused->SetParent(parent);
      reused->transform().SetPosition(position);
      reused->transform().SetRotation(rotation);
      // Activated last, once parent, position and rotation are set, so the copy never becomes
      // active at its old place.
      reused->SetActive(true);
      return reused;
    }
  }
  GameObject* copy = Instantiate(original, position, rotation, parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  // The exact template name lets NewDestroy file this copy under the holder that the next spawn of
  // the same template searches.
  copy->SetName(original->name());
  return copy;
}

void StorageManager::NewDestroy(GameObject* goToStore, float duration) {
  if (!goToStore) {
    Log::Warn("NewDestroy: no object to park");
    return;
  }
  StorageManager* pool = instance.get();
  if (!pool) {
    Destroy(goToStore, duration);
    return;
  }
  // Renames the object itself, not just the key: "Rock(Clone)" becomes "Rock" and goes under "Rock
  // Storage".
  if (goToStore->name().find(kCloneSuffix) != std::string::npos) goToStore->SetName(PoolName(goToStore->name()));
  GameObject* storage = pool->StorageFor(goToStore->name());
  const uint64_t key = PendingParks::KeyOf(*goToStore);
  // Exactly 0 parks within this call; any other duration goes through a task.
  if (duration == 0) {
    pool->pendingParks_.Cancel(key);
    pool->Park(*goToStore, *storage);
    return;
  }
  // A park already waiting for an earlier moment stands (a rocket's repeated blast calls
  // never push its despawn back).
  const std::optional<uint64_t> ticket = pool->pendingParks_.BeginUnlessEarlier(key, Time::realtimePrecise() + duration);
  // With a park due at second 15, a call at second 12 asking for 5 seconds would end at 17 and
  // gets no ticket. One asking for 1 second ends at 13 and takes over.
  if (!ticket) return;
  pool->StartTask(pool->TemporizeStockage(duration, goToStore, storage, key, *ticket));
}

// Takes Refs rather than raw pointers because the object or its holder can be destroyed during the
// wait; both are checked again afterwards.
Task StorageManager::TemporizeStockage(float duration, Ref<GameObject> goToStore, Ref<GameObject> storage,
                                       uint64_t key, uint64_t ticket) {
  co_await WaitRealSeconds(duration);
  // A later park or a spawn of the same object has taken over: this wait is stale.
  if (!pendingParks_.Finish(key, ticket)) co_return;
  GameObject* object = goToStore.get();
  if (!object) co_return;
  // The holder may have gone during the wait, for example through RemoveStorage, so one is found
  // or made again from the object's name.
  if (!storage) storage = StorageFor(object->name());
  if (object->parent() == storage.get()) co_return;
  Park(*object, *storage);
}

ParticleSystem* StorageManager::ParticleInstantiate(ParticleSystem* PStoPlay, const Vector2& position,
                                                    const Quaternion& rotation, bool shouldDestroy, float zPos) {
  if (!PStoPlay || !PStoPlay->gameObject()) {
    Log::Error("ParticleInstantiate: no effect to play");
    return nullptr;
  }
  GameObject* original = PStoPlay->gameObject();
  // This renames the effect object passed in, so that the look-ups and the holder below all use
  // the clean name.
  if (original->name().find(kCloneSuffix) != std::string::npos) original->SetName(PoolName(original->name()));
  const Vector3 at(position.x, position.y, zPos);
  GameObject* parent = WorldGenManager::TMPObjects();
  StorageManager* pool = instance.get();

  if (pool) {
    GameObject* storage = pool->KnownStorage(original->name());
    // Only the first child is tried; if it carries no particle system, the error is logged and a
    // new copy is made further down.
    GameObject* parked = storage && storage->childCount() > 0 ? storage->GetChild(0) : nullptr;
    ParticleSystem* reused = parked ? parked->GetComponent<ParticleSystem>() : nullptr;
    if (parked && !reused) Log::Error("ParticleInstantiate: '", parked->name(), "' in the storage has no effect");
    if (reused) {
      const uint64_t key = PendingParks::KeyOf(*parked);
      parked->SetActive(true);
      parked->transform().SetPosition(at);
      parked->transform().SetRotation(rotation);
      parked->SetParent(parent);
      const uint64_t ticket = pool->pendingParks_.Begin(key);
      pool->StartTask(pool->PSplay(reused, storage, shouldDestroy, key, ticket));
      return reused;
    }
    // Makes the holder before the new copy plays, because PSplay is given the result of
    // KnownStorage and does not create one itself.
    pool->UniqueStorageCreation(original);
  }

  GameObject* copy = Instantiate(original, at, rotation, parent);
  if (!copy) return nullptr;
  copy->SetActive(true);
  ParticleSystem* effect = copy->GetComponent<ParticleSystem>();
  if (!pool) {
    // Nowhere to park it: it plays once and goes.
    if (effect) effect->Play();
    // A copy without a particle system has nothing to wait for and is destroyed with a delay of 0.
    Destroy(copy, effect ? effect->main.duration : 0.0f);
    return effect;
  }
  const uint64_t key = PendingParks::KeyOf(*copy);
  const uint64_t ticket = pool->pendingParks_.Begin(key);
  pool->StartTask(pool->PSplay(effect, pool->KnownStorage(original->name()), shouldDestroy, key, ticket));
  return effect;
}

Task StorageManager::PSplay(Ref<ParticleSystem> newPS, Ref<GameObject> storage, bool /*shouldDestroy*/, uint64_t key,
                            uint64_t ticket) {
  if (ParticleSystem* effect = newPS.get()) effect->Play();
  const float duration = newPS ? newPS->main.duration : 0.0f;
  // Waits with WaitSeconds, whereas TemporizeStockage uses WaitRealSeconds.
  co_await WaitSeconds(duration);
  // Parked or handed out again by another call meanwhile: this wait is stale.
  if (!pendingParks_.Finish(key, ticket)) co_return;
  ParticleSystem* effect = newPS.get();
  GameObject* holder = storage.get();
  if (!effect || !holder) co_return;
  effect->gameObject()->SetParent(holder);
  effect->gameObject()->SetActive(false);
}

void StorageManager::RemoveStorage(GameObject* goToDeleteSto) {
  if (!goToDeleteSto) {
    Log::Warn("RemoveStorage: no object given");
    return;
  }
  StorageManager* pool = instance.get();
  if (!pool) {
    Log::Warn("RemoveStorage: no pool in the scene");
    return;
  }
  const std::string poolName = PoolName(goToDeleteSto->name());
  if (GameObject* storage = pool->FindStorage(poolName)) Destroy(storage);
  // The entry goes even when its holder was already destroyed, so this warning appears only if the
  // name had no entry at all.
  if (pool->storageDict.erase(poolName) == 0) Log::Warn("No storage removed");
}
