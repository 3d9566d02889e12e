// The tutorial's panels of both scenes: in a run, panels over the game that stop it with an
// answer button, the swipe and tap hints; in the hub, small panels chained by their buttons.
#pragma once

class TutorialUIManager;

namespace TutorialContent {

// The run's tutorial canvas, panels 0 to 6 and hints, with the scene's controller.
TutorialUIManager* AddRunTutorial();
// The hub's tutorial canvas and panels 0 to 4 and 7, with the scene's controller.
TutorialUIManager* AddHubTutorial();

}  // namespace TutorialContent
