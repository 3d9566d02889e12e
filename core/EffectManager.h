// The panels' child animations: the bool "Open" and the trigger "Close" on the animator of
// one child, or of every direct child of an object.
#pragma once

class GameObject;
class Transform;

class EffectManager {
public:
  static constexpr const char* kOpenParameter = "Open";
  static constexpr const char* kCloseParameter = "Close";

  // Sets "Open" on the child's animator, when it has one.
  static void OpenAnimationSolo(Transform* child);
  // Fires "Close" on the child's animator, when it has one that is active and enabled.
  static void CloseAnimationSolo(Transform* child);
  // OpenAnimationSolo on every direct child of `object`.
  static void OpenAnimationAllChild(GameObject* object);
  // Fires "Close" on every direct child's animator, active or not.
  static void CloseAnimationAllChild(GameObject* object);
};
