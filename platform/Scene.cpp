/*
 * Builds a scene and lists its root objects.
 */
#include "platform/Scene.h"

#include "platform/GameObject.h"

Scene::Scene(std::string name) : name_(std::move(name)) {}
// Defined here because destroying the roots needs the complete GameObject type.
Scene::~Scene() = default;

std::vector<GameObject*> Scene::GetRootGameObjects() const {
  std::vector<GameObject*> out;
  out.reserve(roots_.size());
  for (const auto& r : roots_) out.push_back(r.get());
  return out;
}
