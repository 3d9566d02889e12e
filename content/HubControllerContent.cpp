// The hub controller's template "IdleGameManager", which the hub's loading instantiates at
// its step 8 when no hub controller is alive.
#include "hub/IdleGameManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"

namespace {

const TemplateRegistration kHubController("IdleGameManager", [] {
  GameObject* root = GameObject::Create("IdleGameManager");
  root->AddComponent<IdleGameManager>();
  return root;
});

}  // namespace
