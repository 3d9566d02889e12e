// The run display's end-of-run screens and controls, laid out for a landscape phone screen and
// kept within a 1080-pixel-wide middle or in a corner so that a portrait screen holds them too:
// the continue offer with its sparks, the pulse and booster buttons with their filling gauges, the pause button
// and menu, the game-over warning, the white screen, the clover and life symbols, the camera
// flames.
#pragma once

class ArcadeUIManager;

namespace RunControlsContent {

// Canvas pixels. The pause button sits in the top-right corner, clear of the HUD's counters.
constexpr float kPauseButtonSize = 90;
constexpr float kPauseButtonInset = 60;
// The pulse and the booster: one big button in the middle, under the thumb.
constexpr float kTapButtonSize = 360;
// The widest thing in the middle of the screen.
constexpr float kMiddleWidth = 1000;
// The sparks round the continue offer's life icon (a world object drawn over the offer).
inline constexpr const char kContinueSparks[] = "ContinueSparks";

// Adds them to the scene being built and hands the display the controls it binds. The objects
// the display finds by name at its start ("IEMButton", "ContinueScreen_Object", ...) are left
// shown for it to find; its start hides them.
void Add(ArcadeUIManager& display);

}  // namespace RunControlsContent
