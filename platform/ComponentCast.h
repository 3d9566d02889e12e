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

// The same answer as dynamic_cast<T*>(component). The scene's objects live on the main
// thread, so the memo of each class searched for is shared without a lock.
template <class T>
T* ComponentCast(Component* component) {
  if constexpr (std::is_same_v<std::remove_cv_t<T>, Component>) {
    return component;
  } else {
    if (!component) return nullptr;
    static ComponentCastMemo memo;
    const std::type_info* type = &typeid(*component);
    std::ptrdiff_t offset = memo.Find(type);
    if (offset == ComponentCastMemo::kUnknown) {
      T* cast = dynamic_cast<T*>(component);
      offset = cast ? reinterpret_cast<const char*>(cast) - reinterpret_cast<const char*>(component)
                    : ComponentCastMemo::kNoCast;
      memo.Remember(type, offset);
      return cast;
    }
    if (offset == ComponentCastMemo::kNoCast) return nullptr;
    return reinterpret_cast<T*>(reinterpret_cast<char*>(component) + offset);
  }
}
