#include "core/OrientationLayout.h"

#include <algorithm>
#include <vector>

#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/render/Screen.h"
#include "platform/ui/RectTransform.h"

namespace {
// Every widget placed twice, shown or not; destroyed ones read empty.
std::vector<Ref<OrientationLayout>>& Registry() {
  static std::vector<Ref<OrientationLayout>> layouts;
  return layouts;
}

const bool kRegistered = [] {
  Engine::AddResetHook([] { Registry().clear(); });
  Screen::AddResolutionListener([] {
    std::erase_if(Registry(), [](const Ref<OrientationLayout>& layout) { return !layout; });
    const auto layouts = Registry();  // placing a widget never makes another, but stay safe
    for (const Ref<OrientationLayout>& layout : layouts)
      if (layout) layout->Apply();
  });
  return true;
}();
}  // namespace

bool OrientationLayout::ScreenIsPortrait() { return Screen::height() > Screen::width(); }

void OrientationLayout::Awake() { Apply(); }

void OrientationLayout::Place(RectTransform& rect, const Placement& placement) {
  rect.SetAnchors(placement.anchor, placement.anchor);
  rect.SetSizeDelta(placement.size);
  rect.SetAnchoredPosition(placement.offset);
}

void OrientationLayout::Apply() {
  // Hidden widgets follow the screen too, so they show in the right place.
  auto& registry = Registry();
  if (std::none_of(registry.begin(), registry.end(), [this](const Ref<OrientationLayout>& l) { return l.get() == this; }))
    registry.emplace_back(this);
  if (auto* rect = GetComponent<RectTransform>()) Place(*rect, ScreenIsPortrait() ? portrait : landscape);
}
