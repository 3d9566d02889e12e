// A run set up to watch formations: the run scene with its ship flying at the run's speed
// and the camera following, the phone held sideways, and a recorder of every member's path
// as the camera sees it from the frame it is placed until it dies or is parked. The formation
// tests and the drawing tool share it.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Vector2.h"

// One member of a recorded formation.
struct MemberTrack {
  Ref<GameObject> carrier;
  bool mirrored = false;
  // Where it was placed (world) and its turn (degrees about z).
  Vector2 placedAt;
  float turn = 0;
  int placedFrame = 0;   // frames since the formation was started
  float refX = 0;        // the reference point's x (ship x + 6) in the frame it was placed
  int endedFrame = -1;   // the first frame it was seen parked; -1 while it flies
  bool died = false;     // parked while exploding (shot or rammed)
  // The ship's position relative to the camera, one sample a frame while it flies.
  std::vector<Vector2> path;
  // The ship's height above the track's middle at the same samples (the camera shakes).
  std::vector<float> trackY;
  bool onScreenAtEnd = false;  // its last sample was inside the screen's frame
};

struct FormationRecord {
  std::string name;
  int difficulty = 0;
  std::vector<MemberTrack> members;
  float startRefX = 0;  // the reference point's x when the formation started
  int framesToFinish = 0;  // frames until every member was parked (or the limit)
  bool allEnded = false;
};

namespace FormationStage {

// Phone screen held sideways, and the margin beyond its edges where a member counts as gone.
constexpr int kScreenWidth = 1920;
constexpr int kScreenHeight = 1080;
constexpr float kOffScreenMargin = 0.8f;

// A new record in memory, the run scene loaded and launched, the ship at the run's speed and
// the camera settled behind it; no biome is entered (its start menu is put away untapped),
// so the formation manager gets the first model group's hunters, the hammers and the turret.
// False when the run could not be set up.
bool Open();
// Starts the formation and records it until every member is parked or `maxSeconds` passed.
FormationRecord Record(const std::string& name, int difficulty, float maxSeconds = 40);
// Steps one frame and updates the tracks of a recording in progress (tests that act between
// frames use Begin and StepTracks).
void Begin(FormationRecord& record);
// The same for members that something else places (`start` runs where the formation would).
void Begin(FormationRecord& record, const std::function<void()>& start);
void StepTracks(FormationRecord& record);
// Half the width and height of what the camera shows at the play plane.
Vector2 HalfScreen();
bool OnScreen(const Vector2& relative);
// Tears the engine down.
void Close();

}  // namespace FormationStage
