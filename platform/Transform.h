// Position, rotation and scale of an object relative to its parent, with the world
// values derived through the parent chain and kept until the object or a parent moves.
// Every object has exactly one, its first component.
#pragma once
#include <cstdint>
#include <cstring>

#include "platform/Component.h"
#include "platform/Quaternion.h"
#include "platform/Vector2.h"
#include "platform/Vector3.h"

class Transform : public Component {
  GAME_COMPONENT(Transform)
public:
  Vector3 localPosition() const { return localPosition_; }
  // A setter given the very values the object holds (bit for bit) changes nothing: the world
  // values and the change count stay as they are.
  void SetLocalPosition(const Vector3& p) {
    if (SameBits(localPosition_, p)) return;
    localPosition_ = p;
    Moved(kPosition);
  }
  Quaternion localRotation() const { return localRotation_; }
  void SetLocalRotation(const Quaternion& q) {
    if (SameBits(localRotation_, q)) return;
    localRotation_ = q;
    NoteLocalShape();
    Moved(kPosition | kRotation);
  }
  Vector3 localScale() const { return localScale_; }
  void SetLocalScale(const Vector3& s) {
    if (SameBits(localScale_, s)) return;
    localScale_ = s;
    NoteLocalShape();
    Moved(kPosition | kScale);
  }
  Vector3 localEulerAngles() const { return AnglesOf(localRotation_); }
  void SetLocalEulerAngles(const Vector3& e) { SetLocalRotation(TurnOf(e)); }

  Vector3 position() const {
    if (world_.stale & kPosition) Refresh(kPosition);
    return world_.position;
  }
  void SetPosition(const Vector3& world);
  Quaternion rotation() const {
    if (world_.stale & kRotation) Refresh(kRotation);
    return world_.rotation;
  }
  void SetRotation(const Quaternion& world);
  Vector3 eulerAngles() const { return AnglesOf(rotation()); }
  void SetEulerAngles(const Vector3& e) { SetRotation(TurnOf(e)); }
  Vector3 lossyScale() const {
    if (world_.stale & kScale) Refresh(kScale);
    return world_.scale;
  }
  // Counts the changes of the world values (of this object or a parent), so that a reader
  // can tell that nothing moved since it last looked. Derives the values, so that every later
  // change above reaches the count.
  uint32_t worldVersion() const {
    if (world_.stale) Refresh(world_.stale);
    return world_.version;
  }
  // The count as it stands, deriving nothing. A change of this object (a new parent
  // included) always reaches it; a change above only while this world position is derived,
  // so a reader that keeps it reads the position first when there is a parent.
  uint32_t changeCount() const { return world_.version; }
  // Both at once, marked changed once: the same values as SetPosition, then SetRotation.
  void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

  // The world values as a body writing its pose back needs them: below a parent the position()
  // and rotation() that the new local values give (rounded on the way down and up), on a root
  // the local values themselves.
  struct Pose {
    Vector3 position;
    Quaternion rotation;
  };
  // SetPosition (or SetPositionAndRotation), then the pose read back, with one gathering of the
  // chain of parents serving the way down and the way up: the very values of the calls in turn.
  Pose SetPositionAndReadBack(const Vector3& p);
  Pose SetPositionAndRotationAndReadBack(const Vector3& p, const Quaternion& q);

  Vector3 up() const { return rotation() * Vector3::up(); }
  Vector3 right() const { return rotation() * Vector3::right(); }
  Vector3 forward() const { return rotation() * Vector3::forward(); }
  // Turns the object so that its up (or right) axis points along `direction`.
  void SetUp(const Vector3& direction);
  void SetRight(const Vector3& direction);

  Vector3 TransformPoint(const Vector3& local) const;
  Vector3 InverseTransformPoint(const Vector3& world) const;
  Vector3 TransformDirection(const Vector3& local) const { return rotation() * local; }
  Vector3 InverseTransformDirection(const Vector3& world) const;

  void Translate(const Vector3& delta, bool inWorldSpace = false);
  void Rotate(const Vector3& eulerDegrees, bool inWorldSpace = false);

  // Hierarchy shortcuts, as on the object.
  Transform* parentTransform() const;
  void SetParent(Transform* parent, bool worldPositionStays = true);
  size_t childCount() const;
  Transform* GetChild(size_t index) const;
  Transform* Find(const std::string& path) const;

  // The object now hangs from another parent (or none): every world value is to be derived
  // again, here and below. The hierarchy calls it.
  void ParentChanged() { Moved(kPosition | kRotation | kScale); }

  // Counts every change of any transform (a new parent included), so that a reader keeping
  // what it derived from many of them can tell at once that none has changed since.
  static uint64_t changesAnywhere() { return changesAnywhere_; }

private:
  enum : uint8_t { kPosition = 1, kRotation = 2, kScale = 4 };
  // The world values, each valid unless its bit is in `stale`. A stale rotation or scale here
  // is stale in every child too, and so is a stale position unless `freshBelow` says that a
  // child's (or a grandchild's) was derived since: a change stops spreading where it finds its
  // values already stale with nothing fresh below. A position is derived from the local values
  // of the chain, so deriving it needs no parent's derived first.
  // A copy derives its own: it may hang elsewhere.
  struct WorldCache {
    WorldCache() = default;
    WorldCache(const WorldCache&) {}
    WorldCache& operator=(const WorldCache&) = delete;
    Vector3 position;
    Quaternion rotation = Quaternion::identity();
    Vector3 scale = Vector3::one();
    uint32_t version = 0;
    uint8_t stale = kPosition | kRotation | kScale;
    bool freshBelow = false;
  };
  void Moved(uint8_t what);
  void Refresh(uint8_t what) const;
  // The chain of parents, nearest first, gathered into `chain` up to kHeld of them; returns how
  // many. A longer chain goes on above the last one gathered.
  static constexpr int kHeld = 16;
  int GatherParents(const Transform* (&chain)[kHeld]) const;
  // `world` carried from the root down the gathered chain, into the space of the object below it.
  static Vector3 DownChain(const Transform* const (&chain)[kHeld], int n, const Vector3& world);
  // The world position derived as Refresh derives it, through the gathered chain of parents.
  void DerivePosition(const Transform* const (&chain)[kHeld], int n) const;
  // Both local values at once, marked changed once (nothing when both hold these bits already).
  void SetLocalPose(const Vector3& p, const Quaternion& q);
  // The point in the parent's space: the local position plus the point turned and scaled.
  Vector3 ToParent(const Vector3& local) const;
  // The point in this object's space, from the parent's.
  Vector3 FromParent(const Vector3& inParent) const;
  // Notes whether the local rotation and scale leave every ordinary point as it is.
  void NoteLocalShape();
  template <class T>
  static bool SameBits(const T& a, const T& b);
  // rotation.eulerAngles() and Quaternion::Euler(angles), each kept with the bits it was made
  // from: an object read or set by angles that did not change (an animation holding a pose, a
  // turret that did not turn) needs no trigonometry.
  Vector3 AnglesOf(const Quaternion& rotation) const;
  Quaternion TurnOf(const Vector3& angles) const;
  static inline uint64_t changesAnywhere_ = 0;

  Vector3 localPosition_;
  Quaternion localRotation_ = Quaternion::identity();
  Vector3 localScale_ = Vector3::one();
  // The rotation has no vector part (and a finite w) and the scale is exactly one: turning and
  // scaling then give back any finite point with no negative zero, bit for bit, and are skipped.
  bool plainShape_ = true;
  mutable bool anglesKept_ = false, turnKept_ = false;
  mutable WorldCache world_;
  // What AnglesOf and TurnOf last worked out: pure functions of their keys, so a copy keeps them.
  mutable Quaternion anglesKey_;
  mutable Vector3 angles_;
  mutable Vector3 turnKey_;
  mutable Quaternion turn_;
};

template <class T>
bool Transform::SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}
