/*
 * Draws a whole number by giving the image of each decimal place a digit sprite and a colour. The
 * sprite list is looked up again at each call, because the run display takes precedence over the
 * hub and either may be absent.
 */
#include "core/DigitSprite.h"

#include "hub_ui/UIManager.h"
#include "platform/Log.h"
#include "platform/ui/Image.h"
#include "run/ArcadeUIManager.h"

const std::vector<std::string>* DigitSprite::DigitSprites() {
  if (ArcadeUIManager* run = ArcadeUIManager::instance.get()) return &run->digitSprites;
  if (UIManager* hub = UIManager::instance.get()) return &hub->digitSprites;
  return nullptr;
}

void DigitSprite::ChangeDigit(int newValue) {
  if (newValue < 0) {
    Log::Warn("digit display on '", name(), "' given ", newValue, "; shows 0");
    newValue = 0;
  }
  const std::vector<std::string>* sprites = DigitSprites();
  if (!sprites) Log::Warn("digit display on '", name(), "': no digit sprites (neither run display nor hub)");
  auto spriteOf = [&](int digit) -> const std::string* {
    // Without a sprite for the digit the image keeps the one it has, but its colour is still
    // updated.
    if (!sprites || digit >= static_cast<int>(sprites->size())) return nullptr;
    return &(*sprites)[static_cast<size_t>(digit)];
  };

  const std::string text = std::to_string(newValue);
  const size_t length = text.size();
  for (size_t i = 0; i < childDigit.size(); ++i) {
    Image* image = childDigit[i].get();
    if (!image) continue;
    const bool inNumber = i < length;
    // The text is read from its end, as the images start at the units: 305 on four images gives 5,
    // 0, 3, then a disabled 0.
    const int digit = inNumber ? text[length - 1 - i] - '0' : 0;
    if (const std::string* sprite = spriteOf(digit)) image->SetSprite(*sprite);
    image->SetColor(inNumber ? highlightColor : disableColor);
  }
}
