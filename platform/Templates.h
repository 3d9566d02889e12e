// Object templates (the editor's prefabs): built once by a registered builder, never
// active, and copied into scenes with Instantiate.
#pragma once
#include <cstddef>
#include <functional>
#include <string>

class GameObject;

class Templates {
public:
  // The builder makes the template's root with GameObject::Create and returns it.
  using Builder = std::function<GameObject*()>;
  static void Register(const std::string& name, Builder builder);
  static bool Has(const std::string& name);
  // The template, built on first use; null with a diagnostic when none is registered.
  static GameObject* Get(const std::string& name);
  // Makes an empty inactive holder object for hand-made templates (tests, generated content).
  static GameObject* CreateEmpty(const std::string& name);
  // How many templates are built now (tests).
  static size_t BuiltCount();
  // Forgets built templates (not the builders), so the next Get builds them anew.
  static void ClearBuilt();
};

struct TemplateRegistration {
  TemplateRegistration(const std::string& name, Templates::Builder builder) {
    Templates::Register(name, std::move(builder));
  }
};
