#include "run/TouchOffers.h"

#include <algorithm>

#include "combat/Garbage_Stat.h"
#include "combat/MouseColliderEnemyScript.h"
#include "platform/Component.h"
#include "platform/ComponentCast.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "run/IngameLoots.h"

namespace {
std::vector<Ref<Component>>& Kept() {
  static std::vector<Ref<Component>> kept;
  return kept;
}

// A reached offer with its place in the walk: the root's index among the loaded roots, then
// the sibling index of each object down to its own, then its index among its components.
struct Placed {
  Component* offer;
  std::vector<uint32_t> place;
};

// The loaded scenes in the walk's order, and the roots met so far with their place in it.
struct Walk {
  std::vector<Scene*> scenes;
  std::vector<std::pair<const GameObject*, std::pair<uint32_t, uint32_t>>> roots;
};

// False when the walk does not reach the offer's object.
bool PlaceOf(const Component& offer, Walk& walk, std::vector<uint32_t>& place) {
  place.clear();
  const GameObject* object = offer.gameObject();
  if (!object || !object->activeInHierarchy()) return false;
  uint32_t index = 0;
  bool seen = false;
  object->ForEachComponent<Component>([&](Component& c) {
    if (&c == &offer) seen = true;
    if (!seen) ++index;
  });
  if (!seen) return false;
  // Read from the root down: an object's own components (0, then their index) come before
  // its children (1 + the child's sibling index).
  place.push_back(index);
  place.push_back(0);
  const GameObject* at = object;
  for (; at->parent(); at = at->parent()) place.push_back(1 + static_cast<uint32_t>(at->GetSiblingIndex()));
  // The root: its scene's place among the loaded ones, then its own among the scene's roots.
  auto root = std::find_if(walk.roots.begin(), walk.roots.end(), [&](const auto& r) { return r.first == at; });
  if (root == walk.roots.end()) {
    const auto scene = std::find(walk.scenes.begin(), walk.scenes.end(), at->scene());
    if (scene == walk.scenes.end()) return false;  // in no loaded scene
    walk.roots.push_back({at, {static_cast<uint32_t>(scene - walk.scenes.begin()),
                               static_cast<uint32_t>(at->GetSiblingIndex())}});
    root = walk.roots.end() - 1;
  }
  place.push_back(root->second.second);
  place.push_back(root->second.first);
  std::reverse(place.begin(), place.end());
  return true;
}
}  // namespace

void TouchOffers::Add(Component& offer) { Kept().emplace_back(&offer); }

void TouchOffers::Remove(const Component& offer) {
  std::erase_if(Kept(), [&](const Ref<Component>& kept) { return kept.get() == &offer || !kept; });
}

size_t TouchOffers::KeptCount() {
  std::erase_if(Kept(), [](const Ref<Component>& kept) { return !kept; });
  return Kept().size();
}

void TouchOffers::Collect(Found& found) {
  found.clear();
  static std::vector<Placed> placed;
  size_t count = 0;
  static Walk walk;
  walk.scenes = SceneManager::LoadedScenes();
  walk.roots.clear();
  for (const Ref<Component>& kept : Kept()) {
    Component* offer = kept.get();
    if (!offer) continue;
    if (count == placed.size()) placed.emplace_back();
    if (PlaceOf(*offer, walk, placed[count].place)) placed[count++].offer = offer;
  }
  // A walk's order is the order of the places, read from the root down.
  std::sort(placed.begin(), placed.begin() + static_cast<std::ptrdiff_t>(count),
            [](const Placed& a, const Placed& b) { return a.place < b.place; });
  for (size_t i = 0; i < count; ++i) {
    Component* offer = placed[i].offer;
    if (auto* loot = ComponentCast<IngameLoots>(offer)) found.loots.push_back(loot);
    else if (auto* debris = ComponentCast<Garbage_Stat>(offer)) found.debris.push_back(debris);
    else if (auto* touch = ComponentCast<MouseColliderEnemyScript>(offer)) found.touches.push_back(touch);
    placed[i].offer = nullptr;
  }
  // The lists keep their room; none keeps what it pointed at past the call.
  walk.scenes.clear();
  walk.roots.clear();
}
