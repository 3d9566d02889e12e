// The run display's plain end-of-run screens and controls until the run display lays them
// out: the continue screen, the pulse and booster buttons with their fill
// images, the pause button and screen with resume and abandon, the warning, the white screen,
// the clover and life symbols and the camera flames.
#pragma once

class ArcadeUIManager;

namespace RunControlsContent {
// Adds them to the scene being built and hands them to the display.
void Add(ArcadeUIManager& display);
}  // namespace RunControlsContent
