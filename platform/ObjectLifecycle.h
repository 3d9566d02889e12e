// The lifecycle rules in one place: activation and deactivation walks with their hooks,
// destruction, deferred destroys, and deep copies of object trees.
#pragma once
#include <memory>

class GameObject;
class Component;
class Scene;

class ObjectLifecycle {
public:
  // Brings the object's cached active state in line with its flags and its parents',
  // running the hooks of everything whose state changed.
  static void Refresh(GameObject& object);
  static void Awaken(Component& component);
  static void EnableComponent(Component& component);
  static void DisableComponent(Component& component);

  static void DestroyNow(GameObject& object);
  static void DestroyNow(Component& component);
  static void Schedule(GameObject* object, float delay);
  static void Schedule(Component* component, float delay);
  // End of frame: runs the destroys whose time has come.
  static void RunDueDestroys();
  // Whether the component goes at the end of this frame: it, its object or one of the
  // object's parents has a destroy that is due by then.
  static bool IsBeingDestroyed(const Component& component);
  static void ClearPending();

  static std::unique_ptr<GameObject> CloneTree(const GameObject& original);

  // Moves ownership of `object` under `parent`, or to the roots of `scene`.
  static void Attach(std::unique_ptr<GameObject> object, GameObject* parent, Scene* scene);
  static std::unique_ptr<GameObject> Detach(GameObject& object);

private:
  static bool ShouldBeActive(const GameObject& object);
  static void RunDestroyHooks(GameObject& object);
  static void Activate(GameObject& object);
  static void Deactivate(GameObject& object);
};
