// The ultra-beam button of the run display: a plain control on a canvas of its own, hidden
// until the special gauge is full, whose press calls the display's OnClickUltraBeam.
#pragma once

class ArcadeUIManager;

namespace UltraBeamButtonContent {
// Adds the button to the scene being built and hands it to `display`.
void Add(ArcadeUIManager& display);
}  // namespace UltraBeamButtonContent
