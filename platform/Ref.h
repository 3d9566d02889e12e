// Weak handle to a scene object or component: reads empty once its target is destroyed.
// Game code keeps every reference to a scene object in one of these, never as a raw pointer.
#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <type_traits>

#include "platform/Object.h"

class CloneContext;

// The copy of a tree of objects under way on this thread, if any (see CloneContext):
// read inline, so a handle copied outside a copy costs no call.
namespace ref_tracking {
inline thread_local CloneContext* current = nullptr;
}

class RefBase {
public:
  RefBase() = default;
  RefBase(const RefBase& other) : index_(other.index_), generation_(other.generation_) {
    if (ref_tracking::current) TrackCopy();
  }
  RefBase(RefBase&& other) noexcept : index_(other.index_), generation_(other.generation_) {
    if (ref_tracking::current) TrackCopy();
  }
  RefBase& operator=(const RefBase& other) = default;
  RefBase& operator=(RefBase&& other) noexcept = default;
  ~RefBase() {
    if (ref_tracking::current) ForgetCopy();
  }

  Object* RawObject() const { return Object::Resolve(index_, generation_); }
  bool IsEmpty() const { return RawObject() == nullptr; }
  void Reset() { index_ = generation_ = 0; }
  // True when both name the same object, or both read empty.
  bool SameTarget(const RefBase& other) const { return RawObject() == other.RawObject(); }

protected:
  void Assign(const Object* object) {
    index_ = object ? object->HandleIndex() : 0;
    generation_ = object ? object->HandleGeneration() : 0;
  }

private:
  friend class CloneContext;
  void TrackCopy();
  void ForgetCopy();
  uint32_t index_ = 0;
  uint32_t generation_ = 0;
};

template <class T>
class Ref : public RefBase {
public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Assign(object); }
  Ref(T& object) { Assign(&object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) { Assign(static_cast<T*>(other.get())); }

  Ref& operator=(T* object) {
    Assign(object);
    return *this;
  }
  Ref& operator=(std::nullptr_t) {
    Reset();
    return *this;
  }

  T* get() const { return static_cast<T*>(RawObject()); }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.get() == b.get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
};

// Narrows a handle to a derived type, empty when the target is not of that type.
template <class To, class From>
Ref<To> RefCast(const Ref<From>& from) {
  return Ref<To>(dynamic_cast<To*>(from.get()));
}

template <class T>
struct std::hash<Ref<T>> {
  size_t operator()(const Ref<T>& ref) const { return std::hash<const void*>()(ref.get()); }
};
