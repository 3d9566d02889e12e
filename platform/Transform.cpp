#include "platform/Transform.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

namespace {
// Finite, and no component a negative zero: a point that a rotation without vector part and a
// scale of one give back bit for bit (every term they add to it is a zero, and a zero added
// to a number or to a positive zero leaves it).
// A component is out when its exponent is all ones or its bits are those of a negative zero;
// the three are looked at side by side where the machine can.
bool Ordinary(const Vector3& v) {
#if defined(__SSE2__)
  const __m128i bits = _mm_castps_si128(_mm_setr_ps(v.x, v.y, v.z, 0.0f));
  const __m128i exponent = _mm_set1_epi32(0x7f800000), negativeZero = _mm_set1_epi32(INT32_MIN);
  const __m128i out = _mm_or_si128(_mm_cmpeq_epi32(_mm_and_si128(bits, exponent), exponent),
                                   _mm_cmpeq_epi32(bits, negativeZero));
  return _mm_movemask_epi8(out) == 0;
#else
  auto ok = [](float f) {
    uint32_t bits;
    std::memcpy(&bits, &f, sizeof bits);
    return (bits & 0x7f800000u) != 0x7f800000u && bits != 0x80000000u;
  };
  return ok(v.x) & ok(v.y) & ok(v.z);
#endif
}
}  // namespace

void Transform::NoteLocalShape() {
  const Quaternion& q = localRotation_;
  const Vector3& s = localScale_;
  plainShape_ = q.x == 0 && q.y == 0 && q.z == 0 && std::isfinite(q.w) && s.x == 1 && s.y == 1 && s.z == 1;
}

Vector3 Transform::ToParent(const Vector3& local) const {
  if (plainShape_ && Ordinary(local)) return localPosition_ + local;
  return localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
}

inline Vector3 Transform::FromParent(const Vector3& inParent) const {
  const Vector3 d = inParent - localPosition_;
  if (plainShape_ && Ordinary(d)) [[likely]]
    return d;
  return SafeInverseScale(localScale_, Quaternion::Inverse(localRotation_) * d);
}

Vector3 Transform::TransformPoint(const Vector3& local) const {
  Vector3 p = ToParent(local);
  for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent())
    p = o->transform().ToParent(p);
  return p;
}

int Transform::GatherParents(const Transform* (&chain)[kHeld]) const {
  int n = 0;
  for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o && n < kHeld; o = o->parent())
    chain[n++] = &o->transform();
  return n;
}

Vector3 Transform::DownChain(const Transform* const (&chain)[kHeld], int n, const Vector3& world) {
  // From the root down, as each level's own inverse of its parent's answer (a chain longer than
  // the gathered part from the top of that part).
  const GameObject* above = n == kHeld ? chain[n - 1]->gameObject()->parent() : nullptr;
  Vector3 p = above ? above->transform().InverseTransformPoint(world) : world;
  while (n > 0) p = chain[--n]->FromParent(p);
  return p;
}

Vector3 Transform::InverseTransformPoint(const Vector3& world) const {
  const GameObject* o = gameObject();
  if (!o || !o->parent()) return FromParent(world);  // a root (most parents of a moved body)
  const Transform* chain[kHeld];
  const int n = GatherParents(chain);
  return FromParent(DownChain(chain, n, world));
}

Vector3 Transform::InverseTransformDirection(const Vector3& world) const {
  return Quaternion::Inverse(rotation()) * world;
}

void Transform::Moved(uint8_t what) {
  ++changesAnywhere_;
  ++world_.version;
  if ((world_.stale & what) == what && !world_.freshBelow) return;  // and so it is below
  world_.stale |= what;
  world_.freshBelow = false;  // every value below is marked now
  GameObject* object = gameObject();
  if (!object) return;
  for (const auto& child : object->children_) child->transform().Moved(what);
}

// The same arithmetic as deriving each value through the chain of parents on every read, so
// that a cached value is the very number a fresh derivation gives.
void Transform::Refresh(uint8_t what) const {
  Transform* parent = parentTransform();
  // A parent's rotation and scale are refreshed first, so that a fresh one never sits below a
  // stale one.
  const uint8_t inherited = what & (kRotation | kScale);
  if (parent && (parent->world_.stale & inherited)) parent->Refresh(parent->world_.stale & inherited);
  if (what & kPosition) {
    // Through the chain of local values; each parent whose own position is stale learns that
    // one below it is fresh, so that its next change spreads down here.
    Vector3 p = localPosition_;
    for (const GameObject* o = gameObject() ? gameObject()->parent() : nullptr; o; o = o->parent()) {
      const Transform& t = o->transform();
      p = t.ToParent(p);
      if (t.world_.stale & kPosition) t.world_.freshBelow = true;
    }
    world_.position = p;
  }
  if (what & kRotation) world_.rotation = parent ? parent->world_.rotation * localRotation_ : localRotation_;
  if (what & kScale) world_.scale = parent ? Vector3::Scale(parent->world_.scale, localScale_) : localScale_;
  world_.stale &= static_cast<uint8_t>(~what);
}

void Transform::SetPosition(const Vector3& world) {
  const Transform* chain[kHeld];
  const int n = GatherParents(chain);
  SetLocalPosition(n ? DownChain(chain, n, world) : world);
}

void Transform::SetRotation(const Quaternion& world) {
  Transform* parent = parentTransform();
  SetLocalRotation(parent ? Quaternion::Inverse(parent->rotation()) * world : world);
}

void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
  // Neither local value depends on the other, nor on anything the first change marks.
  const Transform* chain[kHeld];
  const int n = GatherParents(chain);
  if (n == 0) return SetLocalPose(p, q);
  SetLocalPose(DownChain(chain, n, p), Quaternion::Inverse(chain[0]->rotation()) * q);
}

void Transform::SetLocalPose(const Vector3& position, const Quaternion& rotation) {
  if (SameBits(position, localPosition_) && SameBits(rotation, localRotation_)) return;
  localPosition_ = position;
  localRotation_ = rotation;
  NoteLocalShape();
  Moved(kPosition | kRotation);
}

void Transform::DerivePosition(const Transform* const (&chain)[kHeld], int n) const {
  // Refresh's walk, over the parents gathered: each whose own position is stale learns that one
  // below it is fresh.
  Vector3 p = localPosition_;
  auto up = [&p](const Transform& t) {
    p = t.ToParent(p);
    if (t.world_.stale & kPosition) t.world_.freshBelow = true;
  };
  for (int i = 0; i < n; ++i) up(*chain[i]);
  if (n == kHeld)
    for (const GameObject* o = chain[n - 1]->gameObject()->parent(); o; o = o->parent()) up(o->transform());
  world_.position = p;
  world_.stale &= static_cast<uint8_t>(~kPosition);
}

// Changing the local position marks nothing above, so the parents gathered on the way down are
// the chain on the way up, and a parent's rotation read on the way down is still fresh.
Transform::Pose Transform::SetPositionAndReadBack(const Vector3& p) {
  const Transform* chain[kHeld];
  const int n = GatherParents(chain);
  if (n == 0) {
    SetLocalPosition(p);
    return {localPosition_, localRotation_};
  }
  SetLocalPosition(DownChain(chain, n, p));
  if (world_.stale & kPosition) DerivePosition(chain, n);
  return {world_.position, rotation()};
}

Transform::Pose Transform::SetPositionAndRotationAndReadBack(const Vector3& p, const Quaternion& q) {
  const Transform* chain[kHeld];
  const int n = GatherParents(chain);
  if (n == 0) {
    SetLocalPose(p, q);
    return {localPosition_, localRotation_};
  }
  const Transform& parent = *chain[0];
  SetLocalPose(DownChain(chain, n, p), Quaternion::Inverse(parent.rotation()) * q);
  if (world_.stale & kPosition) DerivePosition(chain, n);
  if (world_.stale & kRotation) {
    world_.rotation = parent.world_.rotation * localRotation_;
    world_.stale &= static_cast<uint8_t>(~kRotation);
  }
  return {world_.position, world_.rotation};
}

Vector3 Transform::AnglesOf(const Quaternion& rotation) const {
  if (!anglesKept_ || !SameBits(rotation, anglesKey_)) {
    anglesKey_ = rotation;
    angles_ = rotation.eulerAngles();
    anglesKept_ = true;
  }
  return angles_;
}

Quaternion Transform::TurnOf(const Vector3& angles) const {
  if (!turnKept_ || !SameBits(angles, turnKey_)) {
    turnKey_ = angles;
    turn_ = Quaternion::Euler(angles);
    turnKept_ = true;
  }
  return turn_;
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
