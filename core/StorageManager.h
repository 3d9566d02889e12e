// The scene's object pool: spawns reuse parked copies of a template, despawns deactivate
// an object and park it under a holder named after it ("<name> Storage") for the next spawn.
#pragma once
#include <map>
#include <string>
#include <string_view>

#include "core/PendingParks.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/Quaternion.h"
#include "platform/Ref.h"
#include "platform/Task.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class ParticleSystem;

class StorageManager : public Component {
  GAME_COMPONENT(StorageManager)
public:
  // The scene's pool: the first one created; a later one destroys its own object.
  static inline Ref<StorageManager> instance;

  // Pool name -> holder of the parked copies.
  std::map<std::string, Ref<GameObject>, std::less<>> storageDict;

  void Awake() override;

  // A copy of `original` at the world `position` and `rotation` under `parent`, active:
  // the holder's first parked copy when there is one, else a new copy named exactly like
  // `original`. Without a pool in the scene it is always a new copy.
  static GameObject* NewInstantiate(const GameObject* original, const Vector3& position,
                                    const Quaternion& rotation, GameObject* parent);
  // Plays a copy of the effect at (x, y, zPos) under the level's holder of temporary
  // objects and parks it again once it has played. `shouldDestroy` has no effect.
  static ParticleSystem* ParticleInstantiate(ParticleSystem* PStoPlay, const Vector2& position,
                                             const Quaternion& rotation, bool shouldDestroy, float zPos);
  // Parks the object at once for a duration of 0, else after `duration` seconds of real
  // time; its name loses every "(Clone)". An immediate park or a spawn of the same object
  // cancels a park still waiting; of two delayed parks the earlier deadline stands. Without
  // a pool in the scene the object is destroyed instead.
  static void NewDestroy(GameObject* goToStore, float duration);
  // Destroys the holder of the object's pool name with every copy parked in it.
  static void RemoveStorage(GameObject* goToDeleteSto);

  // `name` with every "(Clone)" removed.
  static std::string PoolName(const std::string& name);

  // Makes the holder for the object's pool name unless a live one is already known.
  void UniqueStorageCreation(const GameObject* object);
  // The holder of a pool name, or null with the diagnostic "No storage found for:<name>".
  GameObject* FindStorage(const std::string& poolName);
  // Unused by the game; kept as a bindable no-op.
  void CreateAndRedestroy(GameObject*) {}

  // Delayed parks still waiting (for tests and diagnostics).
  size_t PendingParkCount() const { return pendingParks_.Count(); }

private:
  // The live holder of a pool name, or null, without a diagnostic.
  GameObject* KnownStorage(std::string_view poolName) const;
  // The live holder of a pool name, made when missing.
  GameObject* StorageFor(const std::string& poolName);
  void Park(GameObject& object, GameObject& storage);
  Task TemporizeStockage(float duration, Ref<GameObject> goToStore, Ref<GameObject> storage, uint64_t key,
                         uint64_t ticket);
  Task PSplay(Ref<ParticleSystem> newPS, Ref<GameObject> storage, bool shouldDestroy, uint64_t key,
              uint64_t ticket);

  PendingParks pendingParks_;
};
