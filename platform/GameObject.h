// A node of a scene: name, tag, layer, active flag, ordered children, a transform and
// components. The engine owns every object; game code holds them through Ref handles.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Component.h"
#include "platform/ComponentCast.h"
#include "platform/Object.h"
#include "platform/Ref.h"

class Scene;
class Transform;
struct Vector3;
struct Quaternion;

class GameObject;
// Root objects of every loaded scene, the kept-across-loads ones included, in load order.
std::vector<GameObject*> AllLoadedRootObjects();

class GameObject final : public Object {
public:
  // A new active object at the root of the scene being built or of the active scene,
  // or under `parent` (keeping a zero local position).
  static GameObject* Create(std::string name, GameObject* parent = nullptr);
  ~GameObject() override;

  const std::string& name() const { return name_; }
  void SetName(const std::string& name) { name_ = name; }
  const std::string& tag() const { return tag_; }
  void SetTag(const std::string& tag);
  bool CompareTag(const std::string& tag) const { return tag_ == tag; }
  int layer() const { return layer_; }
  void SetLayer(int layer) {
    if (layer != layer_) ++layerChanges_;
    layer_ = layer;
  }
  // Moves whenever any object's layer changes, so a list kept by layer knows when to look again.
  static uint64_t LayerChanges() { return layerChanges_; }

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Runs the activation or deactivation hooks of the whole subtree before returning.
  void SetActive(bool active);

  Transform& transform() const { return *transform_; }
  // The scene that owns this object's root.
  Scene* scene() const;

  // Hierarchy.
  GameObject* parent() const { return parent_; }
  void SetParent(GameObject* parent, bool worldPositionStays = true);
  size_t childCount() const { return children_.size(); }
  GameObject* GetChild(size_t index) const {
    if (index < children_.size()) [[likely]]
      return children_[index].get();
    return ChildOutOfRange(index);
  }
  GameObject* FindChild(const std::string& name) const;  // direct children, active or not
  GameObject* FindByPath(const std::string& path) const;  // "a/b/c" below this object
  int GetSiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsLastSibling();
  void SetAsFirstSibling();
  bool IsChildOf(const GameObject* ancestor) const;  // itself counts
  std::vector<GameObject*> Children() const;

  // Components.
  template <class T, class... Args> T* AddComponent(Args&&... args);
  template <class T> T* GetComponent() const;
  template <class T> std::vector<T*> GetComponents() const;
  // Calls `visit(T&)` for each of the components GetComponents<T> returns, in its order; the
  // visit must not add or remove components.
  template <class T, class F> void ForEachComponent(F&& visit) const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;
  // Calls `visit(Component&)` for each component GetComponentsInChildren would look at, in its
  // order: one walk for searches of several types. The visit must not change the hierarchy.
  template <class F> void ForEachComponentInChildren(F&& visit, bool includeInactive = false) const;
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }
  Component* AddComponentObject(std::unique_ptr<Component> component);
  // Changes whenever a component joins this object or leaves it, and no two objects ever
  // share one: a reader keeping what a search of these components found compares it to
  // tell whether the answer still holds.
  uint64_t componentsStamp() const { return componentsStamp_; }
  // The latest stamp given to any object: it changes whenever a component joins or leaves
  // any object.
  static uint64_t LatestComponentsStamp() { return componentsStamps_; }
  // Changes whenever what a walk up from an object already in place may find has changed: a
  // component joins or leaves an object that has children, or an object leaves its parent or
  // its scene. Objects made under others change nothing above them.
  static uint64_t HierarchyChanges() { return hierarchyChanges_; }

  // Lookups across the loaded scenes (active objects only).
  static GameObject* Find(const std::string& name);
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);
  // The active object tagged "MainCamera".
  static GameObject* MainCamera();
  template <class T> static T* FindObjectOfType();

private:
  friend class Engine;
  friend class Scene;
  // A copy made with the main camera's tag becomes reachable as the main camera.
  static void NoteTagOfCopy(GameObject& copy);
  friend class SceneManager;
  friend class ObjectLifecycle;
  friend class Templates;
  friend class Transform;  // a change spreads down the children without a checked lookup each
  GameObject(std::string name, bool withTransform);
  GameObject* ChildOutOfRange(size_t index) const;  // says so, and answers null
  // The searches of the loaded scenes: depth first, active objects only, the children as they
  // stand (a match looks and changes nothing).
  template <class Match> static GameObject* FindBelow(GameObject* object, const Match& match);
  template <class Match> static void CollectBelow(GameObject* object, const Match& match, std::vector<GameObject*>& out);

  // Depth first, this object's components before its children's; with `firstOnly` it stops
  // at the first match. True when it stopped there.
  bool CollectInChildren(std::vector<Component*>& out, bool includeInactive, bool (*match)(Component*),
                         bool firstOnly = false) const;
  static uint64_t NextComponentsStamp() { return ++componentsStamps_; }
  static inline uint64_t componentsStamps_ = 0;
  static inline uint64_t hierarchyChanges_ = 0;
  void NoteComponentsChanged() {
    componentsStamp_ = NextComponentsStamp();
    if (!children_.empty()) ++hierarchyChanges_;
  }

  std::string name_;
  std::string tag_ = "Untagged";
  int layer_ = 0;
  inline static uint64_t layerChanges_ = 0;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = false;
  bool destroyed_ = false;
  Scene* scene_ = nullptr;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  Transform* transform_ = nullptr;
  uint64_t componentsStamp_ = NextComponentsStamp();
};

// Copies a template or a live object (see ObjectLifecycle for the rules).
GameObject* Instantiate(const GameObject* original);
GameObject* Instantiate(const GameObject* original, GameObject* parent, bool worldPositionStays = false);
GameObject* Instantiate(const GameObject* original, const Vector3& position, const Quaternion& rotation,
                        GameObject* parent = nullptr);
// Destroys at the end of the frame, after `delay` seconds of scaled time.
void Destroy(GameObject* object, float delay = 0);
void Destroy(Component* component, float delay = 0);
// Keeps a root object (and its subtree) across single scene loads.
void DontDestroyOnLoad(GameObject* object);

// --- templates --------------------------------------------------------------

template <class T, class... Args>
T* GameObject::AddComponent(Args&&... args) {
  static_assert(std::is_base_of_v<Component, T>);
  return static_cast<T*>(AddComponentObject(std::make_unique<T>(std::forward<Args>(args)...)));
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) out.push_back(t);
  return out;
}

template <class T, class F>
void GameObject::ForEachComponent(F&& visit) const {
  for (const auto& c : components_)
    if (auto* t = ComponentCast<T>(c.get()); t && !c->destroyed_) visit(*t);
}

template <class F>
void GameObject::ForEachComponentInChildren(F&& visit, bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy_) return;
  for (const auto& c : components_)
    if (!c->destroyed_) visit(*c);
  for (const auto& child : children_)
    if (!child->destroyed_) child->ForEachComponentInChildren(visit, includeInactive);
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(found, includeInactive, [](Component* c) { return ComponentCast<T>(c) != nullptr; }, true);
  return found.empty() ? nullptr : ComponentCast<T>(found.front());
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<Component*> found;
  CollectInChildren(found, includeInactive, [](Component* c) { return ComponentCast<T>(c) != nullptr; });
  std::vector<T*> out;
  out.reserve(found.size());
  for (Component* c : found) out.push_back(ComponentCast<T>(c));
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const GameObject* o = this; o; o = o->parent_)
    if (T* t = o->GetComponent<T>()) return t;
  return nullptr;
}

template <class T>
T* GameObject::FindObjectOfType() {
  for (GameObject* root : AllLoadedRootObjects())
    if (T* t = root->GetComponentInChildren<T>(false)) return t;
  return nullptr;
}

template <class T> T* Component::GetComponent() const { return gameObject_->GetComponent<T>(); }
template <class T> T* Component::GetComponentInChildren(bool includeInactive) const {
  return gameObject_->GetComponentInChildren<T>(includeInactive);
}
template <class T> T* Component::GetComponentInParent() const { return gameObject_->GetComponentInParent<T>(); }
