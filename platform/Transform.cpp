#include "platform/Transform.h"

#include "platform/GameObject.h"

namespace {
Vector3 SafeInverseScale(const Vector3& s, const Vector3& v) {
  return {s.x != 0 ? v.x / s.x : 0, s.y != 0 ? v.y / s.y : 0, s.z != 0 ? v.z / s.z : 0};
}
}  // namespace

Transform* Transform::parentTransform() const {
  GameObject* parent = gameObject() ? gameObject()->parent() : nullptr;
  return parent ? &parent->transform() : nullptr;
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
  Transform* parent = parentTransform();
  return parent ? parent->TransformPoint(p) : p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  Transform* parent = parentTransform();
  Vector3 p = parent ? parent->InverseTransformPoint(world) : world;
  return SafeInverseScale(localScale_, Quaternion::Inverse(localRotation_) * (p - localPosition_));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(rotation()) * world;
}

void Transform::Moved(uint8_t what) {
  ++changesAnywhere_;
  ++world_.version;
  if ((world_.stale & what) == what) return;  // and so it is below
  world_.stale |= what;
  GameObject* object = gameObject();
  if (!object) return;
  for (size_t i = 0, n = object->childCount(); i < n; ++i) object->GetChild(i)->transform().Moved(what);
}

// The same arithmetic as deriving each value through the chain of parents on every read, so
// that a cached value is the very number a fresh derivation gives.
void Transform::Refresh(uint8_t what) const {
  Transform* parent = parentTransform();
  // A parent's value is refreshed first, so that a fresh value never sits below a stale one.
  if (parent && (parent->world_.stale & what)) parent->Refresh(parent->world_.stale & what);
  if (what & kPosition) world_.position = parent ? parent->TransformPoint(localPosition_) : localPosition_;
  if (what & kRotation) world_.rotation = parent ? parent->world_.rotation * localRotation_ : localRotation_;
  if (what & kScale) world_.scale = parent ? Vector3::Scale(parent->world_.scale, localScale_) : localScale_;
  world_.stale &= static_cast<uint8_t>(~what);
}

void Transform::SetPosition(const Vector3& world) {
  Transform* parent = parentTransform();
  localPosition_ = parent ? parent->InverseTransformPoint(world) : world;
  Moved(kPosition);
}

void Transform::SetRotation(const Quaternion& world) {
  Transform* parent = parentTransform();
  localRotation_ = parent ? Quaternion::Inverse(parent->rotation()) * world : world;
  Moved(kPosition | kRotation);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Neither local value depends on the other, nor on anything the first change marks.
  Transform* parent = parentTransform();
  localPosition_ = parent ? parent->InverseTransformPoint(p) : p;
  localRotation_ = parent ? Quaternion::Inverse(parent->rotation()) * q : q;
  Moved(kPosition | kRotation);
}

void Transform::SetUp(const Vector3& direction) { SetRotation(Quaternion::FromToRotation(Vector3::up(), direction)); }
void Transform::SetRight(const Vector3& direction) {
  SetRotation(Quaternion::FromToRotation(Vector3::right(), direction));
}

void Transform::Translate(const Vector3& delta, bool inWorldSpace) {
  SetPosition(position() + (inWorldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vector3& eulerDegrees, bool inWorldSpace) {
  const Quaternion q = Quaternion::Euler(eulerDegrees);
  if (inWorldSpace)
    SetRotation(q * rotation());
  else
    SetLocalRotation(localRotation_ * q);
}

void Transform::SetParent(Transform* parent, bool worldPositionStays) {
  if (gameObject()) gameObject()->SetParent(parent ? parent->gameObject() : nullptr, worldPositionStays);
}

size_t Transform::childCount() const { return gameObject() ? gameObject()->childCount() : 0; }

Transform* Transform::GetChild(size_t index) const {
  GameObject* child = gameObject() ? gameObject()->GetChild(index) : nullptr;
  return child ? &child->transform() : nullptr;
}

Transform* Transform::Find(const std::string& path) const {
  GameObject* found = gameObject() ? gameObject()->FindByPath(path) : nullptr;
  return found ? &found->transform() : nullptr;
}
