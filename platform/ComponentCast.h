// Casts a component to a class a search asks for, remembering for each dynamic class whether
// it casts and where the part sits, so that searches of the scene pay the language's cast
// (a walk of the class tree comparing names) once per class instead of once per component.
#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <type_traits>
#include <typeinfo>

#include "platform/Component.h"

class ComponentCastMemo {
public:
  // What Find answers for a class not yet seen, and what a class that does not cast keeps.
  static constexpr std::ptrdiff_t kUnknown = PTRDIFF_MIN;
  static constexpr std::ptrdiff_t kNoCast = PTRDIFF_MIN + 1;

  std::ptrdiff_t Find(const std::type_info* type) const {
    if (!slots_) return kUnknown;
    for (size_t i = Hash(type) & mask_;; i = (i + 1) & mask_) {
      const Slot& s = slots_[i];
      if (s.type == type) return s.offset;
      if (!s.type) return kUnknown;
    }
  }
  void Remember(const std::type_info* type, std::ptrdiff_t offset);

private:
  struct Slot {
    const std::type_info* type = nullptr;
    std::ptrdiff_t offset = 0;
  };
  static size_t Hash(const std::type_info* type) {
    return static_cast<size_t>((reinterpret_cast<uintptr_t>(type) >> 3) * 0x9E3779B97F4A7C15ull >> 40);
  }
  void Insert(const std::type_info* type, std::ptrdiff_t offset);

  std::unique_ptr<Slot[]> slots_;
  size_t mask_ = 0;
  size_t used_ = 0;
};

// Dense numbers for the dynamic classes of components, so that a cast finds what it knows of
// a component's class in one look at an array instead of hashing its type.
class ComponentClasses {
public:
  static constexpr uint16_t kNotYet = 0;
  // Given to a component while it is torn down, when the language's answer may be that of one of
  // its bases: its casts ask the language each time, as a plain dynamic_cast would.
  static constexpr uint16_t kGoing = 0xFFFF;
  // The number of `type`, from 1 on, the same for every component of that class.
  static uint16_t Of(const std::type_info* type);
};

// What casts to one class know, by the number of the component's class: the offset of the
// part, kNoCast, or kUnknown. Constant-initialised and never freed, so that a cast checks no
// guard and a component torn down at process exit still finds it.
struct ComponentClassOffsets {
  std::ptrdiff_t* offsets = nullptr;
  uint32_t size = 0;
  void Remember(uint16_t cls, std::ptrdiff_t offset);
};

// The language's cast, and what it answered kept for the component's class. A component cast
// for the first time is numbered first: when its class was met before, the answer is known.
template <class T>
[[gnu::noinline]] T* ComponentCastLearn(Component* component, ComponentClassOffsets& memo) {
  uint16_t cls = component->castClass_;
  if (cls == ComponentClasses::kNotYet) {
    component->castClass_ = cls = ComponentClasses::Of(&typeid(*component));
    if (cls < memo.size) {
      const std::ptrdiff_t offset = memo.offsets[cls];
      if (offset == ComponentCastMemo::kNoCast) return nullptr;
      if (offset != ComponentCastMemo::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
  }
  T* cast = dynamic_cast<T*>(component);
  if (cls != ComponentClasses::kGoing)
    memo.Remember(cls, cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                            : ComponentCastMemo::kNoCast);
  return cast;
}

// The same answer as dynamic_cast<T*>(component). The scene's objects live on the main
// thread, so the memo of each class searched for is shared without a lock.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    static constinit ComponentClassOffsets memo;
    const uint32_t cls = component->castClass_;
    if (cls < memo.size) [[likely]] {
      const std::ptrdiff_t offset = memo.offsets[cls];
      if (offset == ComponentCastMemo::kNoCast) return nullptr;
      if (offset != ComponentCastMemo::kUnknown) return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
    }
    return ComponentCastLearn<T>(component, memo);
  }
}
