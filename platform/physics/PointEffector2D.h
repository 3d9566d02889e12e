// Pushes dynamic bodies away from (positive magnitude) or pulls them toward (negative) the
// centre of the trigger collider on its object, each step, while they overlap it.
#pragma once
#include "platform/Component.h"

enum class EffectorForceMode2D { Constant, InverseLinear, InverseSquared };

class PointEffector2D : public Component {
  GAME_COMPONENT(PointEffector2D)
public:
  float forceMagnitude() const { return forceMagnitude_; }
  void SetForceMagnitude(float magnitude);
  // Constant: the magnitude at any distance. InverseLinear and InverseSquared divide it by
  // the distance (times distanceScale), or its square; distances under 0.1 count as 0.1.
  EffectorForceMode2D forceMode() const { return forceMode_; }
  void SetForceMode(EffectorForceMode2D mode) { forceMode_ = mode; }
  float distanceScale() const { return distanceScale_; }
  void SetDistanceScale(float scale);
  // Extra linear and angular damping of the bodies inside.
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  // With the mask on, only colliders on its layers are pushed; otherwise the layer matrix decides.
  bool useColliderMask() const { return useColliderMask_; }
  void SetUseColliderMask(bool use) { useColliderMask_ = use; }
  int colliderMask() const { return colliderMask_; }
  void SetColliderMask(int mask) { colliderMask_ = mask; }

  void OnEnable() override;
  void OnDisable() override;

private:
  friend class PhysicsWorld;
  // Whether the world lists it; never copied with the component.
  struct Runtime {
    Runtime() = default;
    Runtime(const Runtime&) {}
    Runtime& operator=(const Runtime&) { return *this; }
    bool registered = false;
  };
  // Called by the world before each solver step.
  void ApplyForces();

  float forceMagnitude_ = 0;
  EffectorForceMode2D forceMode_ = EffectorForceMode2D::Constant;
  float distanceScale_ = 1;
  float drag_ = 0;
  float angularDrag_ = 0;
  bool useColliderMask_ = true;
  int colliderMask_ = ~0;
  Runtime rt_;
};
