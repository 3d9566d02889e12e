// Operations callable by name, as animation events, buttons and objective hooks call
// them: each class registers its operations with the kind of their one argument.
#pragma once
#include <functional>
#include <string>
#include <variant>

#include "platform/Ref.h"

class Component;
class GameObject;

enum class OpArgKind { None, Int, Float, Text, Bool, Object };

using OpArg = std::variant<std::monostate, int, float, std::string, bool, Ref<GameObject>>;

OpArgKind KindOf(const OpArg& arg);
const char* OpArgKindName(OpArgKind kind);

class Operations {
public:
  using Invoker = std::function<void(Component&, const OpArg&)>;
  using Matcher = bool (*)(const Component&);

  static void RegisterRaw(const std::string& className, const std::string& name, OpArgKind kind, Matcher matcher,
                          Invoker invoker);

  template <class C> static void Register(const std::string& cls, const std::string& name, void (C::*fn)()) {
    RegisterRaw(cls, name, OpArgKind::None, &Is<C>, [fn](Component& c, const OpArg&) { (static_cast<C&>(c).*fn)(); });
  }
  template <class C> static void Register(const std::string& cls, const std::string& name, void (C::*fn)(int)) {
    RegisterRaw(cls, name, OpArgKind::Int, &Is<C>,
                [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<int>(a)); });
  }
  template <class C> static void Register(const std::string& cls, const std::string& name, void (C::*fn)(float)) {
    RegisterRaw(cls, name, OpArgKind::Float, &Is<C>,
                [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<float>(a)); });
  }
  template <class C>
  static void Register(const std::string& cls, const std::string& name, void (C::*fn)(const std::string&)) {
    RegisterRaw(cls, name, OpArgKind::Text, &Is<C>,
                [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<std::string>(a)); });
  }
  template <class C> static void Register(const std::string& cls, const std::string& name, void (C::*fn)(bool)) {
    RegisterRaw(cls, name, OpArgKind::Bool, &Is<C>,
                [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<bool>(a)); });
  }
  template <class C>
  static void Register(const std::string& cls, const std::string& name, void (C::*fn)(GameObject*)) {
    RegisterRaw(cls, name, OpArgKind::Object, &Is<C>,
                [fn](Component& c, const OpArg& a) { (static_cast<C&>(c).*fn)(std::get<Ref<GameObject>>(a).get()); });
  }

  // Calls the operation on every component of `target` that has it. An unknown name, or
  // an argument of the wrong kind, prints a diagnostic and does nothing. Returns whether
  // anything was called.
  static bool Call(GameObject& target, const std::string& name, const OpArg& arg = {});
  // Calls it on one component.
  static bool Call(Component& target, const std::string& name, const OpArg& arg = {});
  static bool Exists(const std::string& name);

private:
  template <class C> static bool Is(const Component& c) { return dynamic_cast<const C*>(&c) != nullptr; }
};

// Registers an operation from a static initialiser: GAME_OPERATION(Class, Method).
#define GAME_OPERATION_CONCAT2(a, b) a##b
#define GAME_OPERATION_CONCAT(a, b) GAME_OPERATION_CONCAT2(a, b)
#define GAME_OPERATION(Class, Method)                                                   \
  static const bool GAME_OPERATION_CONCAT(kOp_##Class##_##Method##_, __LINE__) = [] {   \
    Operations::Register<Class>(#Class, #Method, &Class::Method);                       \
    return true;                                                                        \
  }()
