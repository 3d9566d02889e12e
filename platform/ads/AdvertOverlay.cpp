/*
 * Builds and drives a full-screen simulated advert with a countdown, a Skip button and a Close
 * button. Open creates the object tree once, Update refreshes it from the seconds left, and Close
 * destroys it. The buttons only call RewardedVideoService. Update finds widgets by path, so the
 * names given in Open must match the paths used there.
 */
#include "platform/ads/AdvertOverlay.h"

#include <cmath>
#include <string>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/ads/RewardedVideoService.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// Null while no overlay is open; Open, Update and Find test it first.
Ref<GameObject> g_root;

GameObject* Widget(const char* name, GameObject* parent, Vector2 anchorMin, Vector2 anchorMax, Vector2 size) {
  GameObject* object = GameObject::Create(name, parent);
  auto* rect = object->AddComponent<RectTransform>();
  rect->SetAnchors(anchorMin, anchorMax);
  rect->SetSizeDelta(size);
  rect->SetAnchoredPosition({0, 0});
  return object;
}

Text* Label(GameObject* parent, const std::string& text, int size) {
  // Anchors at opposite corners with a zero size delta stretch the label over its parent.
  GameObject* object = Widget("Label", parent, {0, 0}, {1, 1}, {0, 0});
  auto* label = object->AddComponent<Text>();
  label->SetText(text);
  label->SetFontSize(size);
  label->SetColor(Color::white());
  return label;
}

Button* MakeButton(const char* name, GameObject* parent, Vector2 anchor, const std::string& caption, void (*press)()) {
  GameObject* object = Widget(name, parent, anchor, anchor, {300, 120});
  auto* image = object->AddComponent<Image>();
  image->SetSprite("roundrect");
  image->SetColor(Color(0.25f, 0.25f, 0.3f, 1));
  auto* button = object->AddComponent<Button>();
  button->onClick.AddListener([press] { press(); });
  Label(object, caption, 48);
  return button;
}

// The path is relative to the overlay's root, and the result is null when the overlay is closed.
GameObject* Find(const char* path) { return g_root ? g_root->FindByPath(path) : nullptr; }

}  // namespace

void AdvertOverlay::Open() {
  // A second call while the overlay is open keeps the existing one.
  if (g_root) return;
  GameObject* root = GameObject::Create("AdvertOverlay");
  root->AddComponent<RectTransform>();
  auto* canvas = root->AddComponent<Canvas>();
  canvas->SetRenderMode(RenderMode::ScreenSpaceOverlay);
  canvas->SetSortingOrder(kSortingOrder);
  // Keeps the overlay across scene loads.
  DontDestroyOnLoad(root);
  g_root = Ref<GameObject>(root);

  // The video covers the screen and catches every touch.
  GameObject* video = Widget("Video", root, {0, 0}, {1, 1}, {0, 0});
  auto* backdrop = video->AddComponent<Image>();
  backdrop->SetColor(Color(0.05f, 0.05f, 0.1f, 1));
  backdrop->SetRaycastTarget(true);
  Label(Widget("Title", video, {0.5f, 0.6f}, {0.5f, 0.6f}, {900, 160}), "Simulated advert", 64);
  Label(Widget("Countdown", video, {0.5f, 0.45f}, {0.5f, 0.45f}, {900, 200}), "", 120);
  MakeButton("Skip", video, {0.8f, 0.1f}, "Skip", RewardedVideoService::Skip);
  // Starts hidden; Update shows it when the video is over.
  MakeButton("Close", video, {0.85f, 0.93f}, "Close", RewardedVideoService::CloseVideo)->gameObject()->SetActive(false);
  // Sets the caption and buttons at once, so the empty countdown label is not left for a later
  // update to fill.
  Update(RewardedVideoService::SecondsLeft());
}

void AdvertOverlay::Close() {
  if (g_root) Destroy(g_root.get());
  // Dropped at once, so that Open can build a new overlay straight away.
  g_root = Ref<GameObject>();
}

void AdvertOverlay::Update(float secondsLeft) {
  if (!g_root) return;
  const bool over = secondsLeft <= 0.0f;
  if (GameObject* count = Find("Video/Countdown/Label"))
    if (auto* text = count->GetComponent<Text>())
      text->SetText(over ? "Video over" : std::to_string(static_cast<int>(std::ceil(secondsLeft))));
  // Skip and Close are never active together: one gives way to the other when the time reaches
  // zero.
  if (GameObject* skip = Find("Video/Skip")) skip->SetActive(!over);
  if (GameObject* close = Find("Video/Close")) close->SetActive(over);
}

GameObject* AdvertOverlay::Root() { return g_root.get(); }
