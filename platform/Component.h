// A behaviour attached to a GameObject: the engine calls its hooks through the lifecycle,
// and it owns the tasks it starts, which end when its object is deactivated or destroyed.
#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

#include "platform/Object.h"
#include "platform/Ref.h"
#include "platform/Task.h"

class GameObject;
class Transform;
class Collider2D;
struct ComponentClassOffsets;

class Component : public Object {
public:
  Component() = default;
  Component(const Component& other);
  ~Component() override;

  GameObject* gameObject() const { return gameObject_; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return enableDelivered_; }

  template <class T> T* GetComponent() const;
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T> T* GetComponentInParent() const;

  // Hooks, in the order the engine calls them.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void FixedUpdate() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnTriggerEnter2D(Collider2D&) {}
  virtual void OnTriggerExit2D(Collider2D&) {}
  // Contacts of the one 3D trigger (SphereCollider) with 2D colliders; `other` is the
  // component on the other side (the 2D collider, or the sphere).
  virtual void OnTriggerEnter3D(Component&) {}
  virtual void OnTriggerExit3D(Component&) {}
  virtual void OnParticleCollision(GameObject&) {}
  virtual void OnApplicationPause(bool) {}
  virtual void OnApplicationQuit() {}

  virtual std::unique_ptr<Component> Clone() const = 0;
  virtual const char* TypeName() const = 0;

  // The per-frame hooks a class overrides (through any of its bases), so that the frame
  // walks only the components that have each one. Written by GAME_COMPONENT.
  enum Hook : uint8_t { kStartHook = 1, kFixedUpdateHook = 2, kUpdateHook = 4, kLateUpdateHook = 8 };
  virtual uint8_t OverriddenHooks() const = 0;

  // Tasks. Starting one runs it at once up to its first wait.
  TaskHandle StartTask(Task task);
  // Started under a name: StopTask(name) ends exactly the tasks started under it.
  TaskHandle StartTask(const std::string& name, Task task);
  void StopTask(const std::string& name);
  void StopTask(TaskHandle handle);
  void StopAllTasks();

private:
  friend class GameObject;
  friend class Engine;
  friend class LiveComponents;
  friend class ObjectLifecycle;
  friend class TaskScheduler;
  template <class T> friend T* ComponentCast(Component* component);
  template <class T> friend T* ComponentCastLearn(Component* component, ComponentClassOffsets& memo);
  GameObject* gameObject_ = nullptr;
  bool enabled_ = true;
  bool awoken_ = false;
  bool started_ = false;
  bool enableDelivered_ = false;  // OnEnable ran and OnDisable has not yet
  bool destroyed_ = false;
  // Set when a task of this component is first started: until then, stopping its tasks (at
  // each deactivation and destroy) has no task to look for.
  bool ownsTasks_ = false;
  // The number of this component's dynamic class among the classes casts have met, given at
  // its first cast (ComponentCast); 0 until then. Not copied: a copy is numbered on its own.
  uint16_t castClass_ = 0;
  // Places in the frame's lists (LiveComponents), -1 when not in one.
  int liveIndex_ = -1;
  int hookIndex_[4] = {-1, -1, -1, -1};
};

// The hooks `Type` overrides: a hook no class below Component overrides is still named
// through Component itself.
#define GAME_COMPONENT_HOOK(Type, Hook, Bit) \
  (std::is_same_v<decltype(&Type::Hook), void (Component::*)()> ? 0 : Component::Bit)

// Put at the top of every concrete component class: copying and the type's name.
#define GAME_COMPONENT(Type)                                                          \
public:                                                                               \
  std::unique_ptr<Component> Clone() const override { return std::make_unique<Type>(*this); } \
  const char* TypeName() const override { return #Type; }                             \
  uint8_t OverriddenHooks() const override {                                          \
    return static_cast<uint8_t>(GAME_COMPONENT_HOOK(Type, Start, kStartHook) |        \
                                GAME_COMPONENT_HOOK(Type, FixedUpdate, kFixedUpdateHook) | \
                                GAME_COMPONENT_HOOK(Type, Update, kUpdateHook) |      \
                                GAME_COMPONENT_HOOK(Type, LateUpdate, kLateUpdateHook)); \
  }                                                                                   \
                                                                                      \
private:
