/*
 * Drives the active state, destruction, copying and ownership of object trees. Refresh compares
 * the cached activeInHierarchy_ flag with what the object's own flags and its parent call for,
 * then walks the subtree from the top down and delivers the hooks. Immediate destruction disables
 * first, then marks and runs OnDestroy, and releases the owning pointer last; scheduled destroys
 * wait in one shared list until RunDueDestroys. Hooks may change the tree in the middle of a walk,
 * so most walks go over copied handles and check state again before each step.
 */
#include "platform/ObjectLifecycle.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "platform/CloneContext.h"
#include "platform/GameObject.h"
#include "platform/LiveComponents.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/ScratchLists.h"
#include "platform/TaskScheduler.h"
#include "platform/TimeState.h"
#include "platform/Transform.h"

namespace {
// Schedule fills either object or component and leaves the other empty; due is on the TimeState
// clock.
struct PendingDestroy {
  Ref<GameObject> object;
  Ref<Component> component;
  double due = 0;
};
std::vector<PendingDestroy>& Pending() {
  static std::vector<PendingDestroy> pending;
  return pending;
}

// The activation walks copy an object's components and children before running hooks,
// which may change both; the copies live in reused lists, so that switching a warm pooled
// object on and off allocates nothing. A copy is a bare handle (slot and generation): it reads
// empty once its target is destroyed, like a Ref, but costs nothing to make and drop, and the
// teardown of a scene makes and drops one for every object and component in it.
template <class T>
class HeldHandle {
public:
  explicit HeldHandle(const T* object) : index_(object->HandleIndex()), generation_(object->HandleGeneration()) {}
  // The generation moves on when an object dies, so a newcomer in the same slot doesn't match and
  // the static cast still sees the T the handle was made from.
  T* get() const { return static_cast<T*>(Object::Resolve(index_, generation_)); }

private:
  uint32_t index_;
  uint32_t generation_;
};
using HeldComponents = ScratchLists<HeldHandle<Component>>;
using HeldChildren = ScratchLists<HeldHandle<GameObject>>;

HeldComponents& ComponentScratch() {
  static HeldComponents lists;
  return lists;
}
HeldChildren& ChildScratch() {
  static HeldChildren lists;
  return lists;
}
void CopyComponents(const std::vector<std::unique_ptr<Component>>& from, std::vector<HeldHandle<Component>>& to) {
  for (const auto& c : from) to.emplace_back(c.get());
}
void CopyChildren(const std::vector<std::unique_ptr<GameObject>>& from, std::vector<HeldHandle<GameObject>>& to) {
  for (const auto& c : from) to.emplace_back(c.get());
}
}  // namespace

// A child trusts its parent's cached flag, so a parent must be brought up to date before its
// children. An object with neither parent nor scene is inactive.
bool ObjectLifecycle::ShouldBeActive(const GameObject& o) {
  if (!o.activeSelf_ || o.destroyed_) return false;
  if (o.parent_) return o.parent_->activeInHierarchy_;
  const Scene* scene = o.scene_;
  return scene && scene->loaded_ && scene->hooksLive_ && !scene->isTemplateStore_;
}

// An unchanged object ends the walk here. A child with activeSelf_ false under a parent being
// switched on stays false, so its whole branch is skipped.
void ObjectLifecycle::Refresh(GameObject& object) {
  const bool should = ShouldBeActive(object);
  if (should == object.activeInHierarchy_) return;
  if (should)
    Activate(object);
  else
    Deactivate(object);
}

void ObjectLifecycle::Awaken(Component& c) {
  if (c.awoken_) return;
  // Set before the hook, so that a nested call from Awake can't run it twice.
  c.awoken_ = true;
  c.Awake();
}

void ObjectLifecycle::EnableComponent(Component& c) {
  if (c.enableDelivered_ || c.destroyed_ || !c.enabled_) return;
  if (!c.gameObject_ || !c.gameObject_->activeInHierarchy_) return;
  // Recorded before OnEnable runs: if the hook disables the component, DisableComponent finds the
  // flag set and undoes the registration.
  c.enableDelivered_ = true;
  LiveComponents::Add(c);
  c.OnEnable();
}

void ObjectLifecycle::DisableComponent(Component& c) {
  // Tests what was delivered, not enabled_, so each OnDisable answers an earlier OnEnable.
  if (!c.enableDelivered_) return;
  c.enableDelivered_ = false;
  LiveComponents::Remove(c);
  c.OnDisable();
}

void ObjectLifecycle::Activate(GameObject& o) {
  // Must come before the hooks: EnableComponent refuses components of an inactive object, and the
  // children read this flag in ShouldBeActive.
  o.activeInHierarchy_ = true;
  HeldComponents::Lease componentLease(ComponentScratch());
  std::vector<HeldHandle<Component>>& components = componentLease.list();
  CopyComponents(o.components_, components);
  for (const HeldHandle<Component>& ref : components) {
    Component* c = ref.get();
    // An earlier hook may have destroyed this component or switched the object off; the remaining
    // components then get no hooks.
    if (!c || c->destroyed_ || !o.activeInHierarchy_) continue;
    Awaken(*c);
    // Awake may have switched the object off. The component then stays awoken, and its OnEnable
    // waits for the next activation.
    if (o.activeInHierarchy_) EnableComponent(*c);
  }
  if (o.children_.empty()) return;  // a leaf, or its hooks made no child
  HeldChildren::Lease childLease(ChildScratch());
  std::vector<HeldHandle<GameObject>>& children = childLease.list();
  CopyChildren(o.children_, children);
  for (const HeldHandle<GameObject>& ref : children) {
    GameObject* child = ref.get();
    // A child moved away by a hook now answers to another parent and is left alone.
    if (child && child->parent_ == &o && !child->destroyed_) Refresh(*child);
  }
}

void ObjectLifecycle::Deactivate(GameObject& o) {
  // Cleared first, so that the children's Refresh below sees an inactive parent.
  o.activeInHierarchy_ = false;
  HeldComponents::Lease componentLease(ComponentScratch());
  std::vector<HeldHandle<Component>>& components = componentLease.list();
  CopyComponents(o.components_, components);
  for (const HeldHandle<Component>& ref : components) {
    Component* c = ref.get();
    // If an OnDisable hook switches the object on again, the rest of this walk gives way to that
    // newer state.
    if (!c || o.activeInHierarchy_) continue;
    DisableComponent(*c);
    if (c->ownsTasks_) TaskScheduler::StopAll(*c);  // the check first: spares a call per component
  }
  if (o.children_.empty()) return;  // most objects torn down are leaves
  HeldChildren::Lease childLease(ChildScratch());
  std::vector<HeldHandle<GameObject>>& children = childLease.list();
  CopyChildren(o.children_, children);
  for (const HeldHandle<GameObject>& ref : children) {
    GameObject* child = ref.get();
    // A child already marked destroyed needs no test here: ShouldBeActive gives false for it, so
    // it is still switched off.
    if (child && child->parent_ == &o) Refresh(*child);
  }
}

void ObjectLifecycle::DestroyNow(Component& c) {
  if (c.destroyed_) return;
  // A transform goes only together with its object, through RunDestroyHooks, which doesn't pass
  // through here.
  if (dynamic_cast<Transform*>(&c)) {
    Log::Warn("the transform of '", c.name(), "' can't be destroyed on its own");
    return;
  }
  DisableComponent(c);
  TaskScheduler::StopAll(c);
  // Set after OnDisable but before OnDestroy, so a nested DestroyNow from the hook returns at
  // once.
  c.destroyed_ = true;
  if (c.gameObject_) c.gameObject_->NoteComponentsChanged();
  if (c.awoken_) c.OnDestroy();
  GameObject* o = c.gameObject_;
  if (!o) return;
  auto& list = o->components_;
  // Looked up only now, because OnDestroy may have changed the list.
  auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
  if (it == list.end()) return;
  c.castClass_ = ComponentClasses::kGoing;
  // The list owns the component, so this deletes it; c must not be touched afterwards.
  list.erase(it);
}

// Marks and notifies the whole subtree, parents before children, but frees nothing; the memory
// goes when DestroyNow drops the root.
void ObjectLifecycle::RunDestroyHooks(GameObject& o) {
  o.destroyed_ = true;
  // By index: an OnDestroy hook may add a component to this object.
  for (size_t i = 0; i < o.components_.size(); ++i) {
    Component& c = *o.components_[i];
    if (c.destroyed_) continue;
    if (c.ownsTasks_) TaskScheduler::StopAll(c);
    c.destroyed_ = true;
    o.NoteComponentsChanged();
    // A component that never had Awake gets no OnDestroy either.
    if (c.awoken_) c.OnDestroy();
  }
  // Handles: a hook may move a child elsewhere, and then it is no longer ours to destroy.
  if (o.children_.empty()) return;
  HeldChildren::Lease childLease(ChildScratch());
  std::vector<HeldHandle<GameObject>>& children = childLease.list();
  CopyChildren(o.children_, children);
  for (const HeldHandle<GameObject>& ref : children) {
    GameObject* child = ref.get();
    if (child && child->parent_ == &o && !child->destroyed_) RunDestroyHooks(*child);
  }
}

void ObjectLifecycle::DestroyNow(GameObject& o) {
  if (o.destroyed_) return;
  // Runs while destroyed_ is still false, so OnDisable hooks throughout the subtree come before
  // the first OnDestroy.
  if (o.activeInHierarchy_) Deactivate(o);
  RunDestroyHooks(o);
  std::unique_ptr<GameObject> owned = Detach(o);
  // Frees the object with the children and components it still owns; o is invalid from here on.
  owned.reset();
}

void ObjectLifecycle::Schedule(GameObject* object, float delay) {
  if (!object) return;
  // A negative delay counts as zero: at time 10, a delay of -2 is due at 10 and one of 1.5 at
  // 11.5.
  Pending().push_back({object, {}, TimeState::Get().time + std::max(0.0f, delay)});
}

void ObjectLifecycle::Schedule(Component* component, float delay) {
  if (!component) return;
  Pending().push_back({{}, component, TimeState::Get().time + std::max(0.0f, delay)});
}

void ObjectLifecycle::RunDueDestroys() {
  const double now = TimeState::Get().time;
  // Due entries leave the shared list before any hook runs, since a hook may call Schedule and
  // grow that list. Whatever it adds waits for the next call, even with no delay.
  std::vector<PendingDestroy> due;
  auto& pending = Pending();
  for (auto it = pending.begin(); it != pending.end();) {
    if (it->due <= now) {
      due.push_back(std::move(*it));
      it = pending.erase(it);
    } else {
      ++it;
    }
  }
  for (PendingDestroy& d : due) {
    // The reference reads empty if an earlier entry already took the target down, so scheduling
    // twice does no harm.
    if (GameObject* o = d.object.get()) DestroyNow(*o);
    if (Component* c = d.component.get()) DestroyNow(*c);
  }
}

bool ObjectLifecycle::IsBeingDestroyed(const Component& component) {
  const double now = TimeState::Get().time;
  for (const PendingDestroy& d : Pending()) {
    if (d.due > now) continue;
    if (d.component && d.component.get() == &component) return true;
    const GameObject* target = d.object.get();
    if (!target) continue;
    // Starts at the component's own object and climbs, so a destroy due on any ancestor counts.
    for (const GameObject* o = component.gameObject(); o; o = o->parent())
      if (o == target) return true;
  }
  return false;
}

void ObjectLifecycle::ClearPending() { Pending().clear(); }

std::unique_ptr<GameObject> ObjectLifecycle::CloneTree(const GameObject& original) {
  // Pairs each original with its copy. References are remapped only once the whole tree is copied,
  // as one may point to an object copied later.
  CloneContext context;
  struct Copier {
    CloneContext& ctx;
    std::unique_ptr<GameObject> Copy(const GameObject& src) {
      // Made without a transform, because the component loop clones the source's own.
      std::unique_ptr<GameObject> copy(new GameObject(src.name_, /*withTransform=*/false));
      copy->tag_ = src.tag_;
      GameObject::NoteTagOfCopy(*copy);
      copy->layer_ = src.layer_;
      copy->activeSelf_ = src.activeSelf_;
      ctx.MapObject(&src, copy.get());
      copy->components_.reserve(src.components_.size());
      copy->children_.reserve(src.children_.size());
      for (const auto& c : src.components_) {
        if (c->destroyed_) continue;
        std::unique_ptr<Component> cc = c->Clone();
        cc->gameObject_ = copy.get();
        ctx.MapObject(c.get(), cc.get());
        if (auto* t = dynamic_cast<Transform*>(cc.get())) copy->transform_ = t;
        copy->components_.push_back(std::move(cc));
      }
      for (const auto& child : src.children_) {
        if (child->destroyed_) continue;
        std::unique_ptr<GameObject> cc = Copy(*child);
        cc->parent_ = copy.get();
        copy->children_.push_back(std::move(cc));
      }
      return copy;
    }
  } copier{context};
  std::unique_ptr<GameObject> copy = copier.Copy(original);
  context.RemapTrackedRefs();
  return copy;
}

void ObjectLifecycle::Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene) {
  // Taken before the moves below, which leave the pointer empty.
  GameObject& o = *object;
  if (parent) {
    o.parent_ = parent;
    // Only a root stores its scene; a child has its parent instead.
    o.scene_ = nullptr;
    parent->children_.push_back(std::move(object));
  } else {
    o.parent_ = nullptr;
    o.scene_ = scene;
    if (scene) scene->roots_.push_back(std::move(object));
  }
  if (o.transform_) o.transform_->ParentChanged();
}

std::unique_ptr<GameObject> ObjectLifecycle::Detach(GameObject& o) {
  ++GameObject::hierarchyChanges_;
  std::vector<std::unique_ptr<GameObject>>* owner = nullptr;
  if (o.parent_)
    owner = &o.parent_->children_;
  else if (o.scene_)
    owner = &o.scene_->roots_;
  std::unique_ptr<GameObject> owned;
  if (owner) {
    auto it = std::find_if(owner->begin(), owner->end(), [&](const auto& p) { return p.get() == &o; });
    if (it != owner->end()) {
      // Moved out before the erase, which would otherwise delete the object.
      owned = std::move(*it);
      owner->erase(it);
    }
  }
  o.parent_ = nullptr;
  o.scene_ = nullptr;
  if (o.transform_) o.transform_->ParentChanged();
  return owned;
}
