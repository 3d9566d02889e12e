/*
 * Registers, during static initialisation, a builder whose root object takes the template's own
 * name and carries an IdleGameManager.
 */
#include "content/HubControllerContent.h"

#include "hub/IdleGameManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"

namespace {
const TemplateRegistration kHubController(HubControllerContent::kTemplate, [] {
  GameObject* root = GameObject::Create(HubControllerContent::kTemplate);
  root->AddComponent<IdleGameManager>();
  return root;
});
}  // namespace
