/*
 * Puts a challenge line into its blank state on Awake and gathers its images by tier for later
 * drawing.
 */
#include "hub_ui/ChallengeLineScript.h"

#include <algorithm>

#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace {
// Takes fewer when the list is short, so asking for 3 of 2 images gives both without reading past
// the end.
std::vector<Ref<Image>> FirstOf(const std::vector<Ref<Image>>& images, size_t n) {
  return {images.begin(), images.begin() + static_cast<std::ptrdiff_t>(std::min(n, images.size()))};
}
}  // namespace

void ChallengeLineScript::Awake() {
  if (GameObject* glow = challGlowImage.get()) glow->SetActive(false);
  for (const Ref<Button>& b : challButtonList)
    if (b) b->SetInteractable(false);
  for (const auto* group : {&buttonGlows, &buttonChecks})
    for (const Ref<GameObject>& o : *group)
      if (o) o->SetActive(false);
  imageCascade = {FirstOf(buttonImages01, 1), FirstOf(buttonImages02, 2), FirstOf(buttonImages03, 3)};
}
