// Helpers of the physics tests: a component that records trigger callbacks by object name,
// and builders for bodies and colliders configured before they join the world.
#pragma once
#include <optional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/Rigidbody2D.h"

namespace physics_test {

// "zone+ship": zone heard ship enter; "zone-ship": exit; "3D" marks the sphere's callbacks.
inline std::vector<std::string>& Events() {
  static std::vector<std::string> events;
  return events;
}

class TriggerRecorder : public Component {
  GAME_COMPONENT(TriggerRecorder)
public:
  void OnTriggerEnter2D(Collider2D& other) override { Events().push_back(name() + "+" + other.name()); }
  void OnTriggerExit2D(Collider2D& other) override { Events().push_back(name() + "-" + other.name()); }
  void OnTriggerEnter3D(Component& other) override { Events().push_back(name() + "+3D" + other.name()); }
  void OnTriggerExit3D(Component& other) override { Events().push_back(name() + "-3D" + other.name()); }
};

struct Spec {
  std::string name;
  Vector2 position = Vector2::zero();
  std::optional<RigidbodyType2D> body = std::nullopt;  // none: a static collider without a Rigidbody2D
  bool trigger = false;
  int layer = 0;
};

// Builds the object inactive, configures it, then activates it, as a template copy would be.
template <class Configure>
GameObject* Make(const Spec& spec, Configure&& addCollider) {
  GameObject* go = GameObject::Create(spec.name);
  go->SetActive(false);
  go->SetLayer(spec.layer);
  go->transform().SetPosition({spec.position.x, spec.position.y, 0});
  if (spec.body) go->AddComponent<Rigidbody2D>()->SetBodyType(*spec.body);
  Collider2D* c = addCollider(*go);
  c->SetIsTrigger(spec.trigger);
  go->AddComponent<TriggerRecorder>();
  go->SetActive(true);
  return go;
}

inline GameObject* MakeCircle(const Spec& spec, float radius) {
  return Make(spec, [radius](GameObject& go) {
    auto* c = go.AddComponent<CircleCollider2D>();
    c->SetRadius(radius);
    return c;
  });
}

inline GameObject* MakeBox(const Spec& spec, Vector2 size) {
  return Make(spec, [size](GameObject& go) {
    auto* c = go.AddComponent<BoxCollider2D>();
    c->SetSize(size);
    return c;
  });
}

inline void MoveTo(GameObject* go, Vector2 p) { go->transform().SetPosition({p.x, p.y, 0}); }

}  // namespace physics_test
