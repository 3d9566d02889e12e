// Sorts components into the few classes a walk of the scene looks for, by their dynamic
// class: each class is asked once, so the walk pays one look in a memo per component however
// many classes it sorts into (ComponentCast pays one for each class asked).
#pragma once
#include <cstddef>
#include <type_traits>
#include <typeinfo>

#include "platform/Component.h"
#include "platform/ComponentCast.h"

template <class... Kinds>
class ComponentKinds {
public:
  static_assert(sizeof...(Kinds) <= 16);
  // Bit i set when the component casts to the i-th of Kinds (what ComponentCast answers).
  static unsigned Of(Component& component) {
    static ComponentCastMemo memo;
    const std::type_info* type = &typeid(component);
    std::ptrdiff_t bits = memo.Find(type);
    if (bits == ComponentCastMemo::kUnknown) {
      bits = static_cast<std::ptrdiff_t>(Ask(component));
      memo.Remember(type, bits);
    }
    return static_cast<unsigned>(bits);
  }
  // The bit of a kind.
  template <class T>
  static constexpr unsigned Bit() {
    unsigned bit = 0, i = 0;
    ((bit |= std::is_same_v<T, Kinds> ? 1u << i : 0u, ++i), ...);
    return bit;
  }

private:
  static unsigned Ask(Component& component) {
    unsigned bits = 0, i = 0;
    ((bits |= ComponentCast<Kinds>(&component) ? 1u << i : 0u, ++i), ...);
    return bits;
  }
};
