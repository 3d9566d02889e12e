/*
 * Keeps two maps by name: builder functions, and the template roots made from them. Get returns a
 * built root if there is one; otherwise it runs the builder with the scene manager's build target
 * switched to the template store, then keeps the result. Dropping the built roots leaves the
 * builders, so a later Get can build again.
 */
#include "platform/Templates.h"

#include <map>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Ref.h"
#include "platform/SceneManager.h"

namespace {
// Made on the first call, so a TemplateRegistration at static scope in another file can register
// before main whatever the initialization order.
std::map<std::string, Templates::Builder>& Builders() {
  static std::map<std::string, Templates::Builder> builders;
  return builders;
}
std::map<std::string, Ref<GameObject>>& Built() {
  static std::map<std::string, Ref<GameObject>> built;
  return built;
}
}  // namespace

void Templates::Register(const std::string& name, Builder builder) {
  if (Builders().count(name)) Log::Warn("template '", name, "' registered twice; the first is kept");
  Builders().emplace(name, std::move(builder));
}

bool Templates::Has(const std::string& name) { return Builders().count(name) > 0; }

GameObject* Templates::Get(const std::string& name) {
  auto built = Built().find(name);
  // An entry whose Ref tests false counts as not built: the builder runs again and its root
  // replaces the entry.
  if (built != Built().end() && built->second) return built->second.get();
  auto it = Builders().find(name);
  if (it == Builders().end()) {
    Log::Error("template '", name, "' is not registered");
    return nullptr;
  }
  SceneManager::PushBuildTarget(SceneManager::TemplateStore());
  GameObject* root = it->second();
  // Popped before the null check, so a builder that returns nothing still leaves the previous
  // target in force.
  SceneManager::PopBuildTarget();
  if (!root) {
    Log::Error("template '", name, "' builder made nothing");
    return nullptr;
  }
  Built()[name] = root;
  return root;
}

GameObject* Templates::CreateEmpty(const std::string& name) {
  SceneManager::PushBuildTarget(SceneManager::TemplateStore());
  GameObject* root = GameObject::Create(name);
  SceneManager::PopBuildTarget();
  return root;
}

size_t Templates::BuiltCount() {
  size_t count = 0;
  for (const auto& [name, root] : Built()) count += root ? 1 : 0;
  return count;
}

void Templates::ClearBuilt() { Built().clear(); }
