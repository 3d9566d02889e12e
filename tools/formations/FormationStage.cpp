/*
 * Loads the run scene, starts a formation in it and turns the contents of the enemy holder, frame
 * by frame, into one track per member. Open comes before a recording and Close resets the engine
 * after it. Record drives a whole recording: Begin starts the formation, then StepTracks repeats
 * until the members are parked or time runs out. A step runs the engine, closes the tracks of
 * parked members, then has Scan open tracks for new ones and sample those in flight. The frame
 * counters are shared, so recordings can't overlap.
 */
#include "tools/formations/FormationStage.h"

#include <algorithm>
#include <cmath>

#include "combat/Enemy_Stat.h"
#include "core/SavableManager.h"
#include "content/LevelEnemyContent.h"
#include "core/TreeConverter.h"
#include "hub/TalentOrganiser.h"
#include "platform/Engine.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"
#include "run/ArcadeLoader.h"
#include "run/PatternManager.h"
#include "run/WorldGenManager.h"

namespace {

constexpr int kSettleFrames = 180;  // the launch's camera move ends well within this
// At 60 frames a second this is two seconds.
constexpr int kQuietFrames = 120;   // no new member for this long and none flying: done

// Gives the object whose children carry the members, making one if the run has none. StepTracks
// takes a carrier under any other parent as parked.
GameObject* EnemyHolder() {
  if (!WorldGenManager::enemyList) WorldGenManager::enemyList = GameObject::Create("EnemyList");
  return WorldGenManager::enemyList.get();
}

// Where the camera's rig is: the camera without its shakes.
Vector2 CameraPoint() {
  const Camera* camera = Camera::main();
  const GameObject* rig = camera ? camera->gameObject()->parent() : nullptr;
  // Without a rig the camera's own position serves, and without a camera the origin.
  const Vector3 p = rig ? rig->transform().position() : camera ? camera->transform().position() : Vector3();
  return Vector2(p.x, p.y);
}

// The recording's current frame and the frame in which Scan last opened a track. Begin sets both
// to 0, and Record compares them to tell when the formation has gone quiet.
int frame = 0;
int lastPlacement = 0;

}  // namespace

bool FormationStage::Open() {
  Engine::Reset();
  Screen::SetResolution(kScreenWidth, kScreenHeight);
  SavableManager::ResetForTests();
  SavableManager::LoadData("", "");  // a new record, as the hub leaves it
  TalentOrganiser::CreateStringFromButtonParameters();
  SceneManager::LoadSceneNow("ArcadeScene");
  if (GameObject* menu = GameObject::Find("StartMenuCanvas")) menu->SetActive(false);
  Instantiate(Templates::Get("TreeConverter"));  // the hub hands its talent statistics over
  if (TreeConverter::instance) TreeConverter::instance->LoadTree();
  auto* loader = GameObject::FindObjectOfType<ArcadeLoader>();
  // Loading goes on as frames run, so the engine is stepped until the loader is done, for at most
  // 240 frames (four seconds of game time).
  for (int i = 0; i < 240 && loader && !loader->loadingFinished(); ++i) Engine::RunFrames(1);
  if (!loader || !loader->loadingFinished() || !PatternManager::instance) return false;
  EnemyHolder();
  const auto models = [](const char* role, int group) {
    std::vector<Ref<GameObject>> list;
    for (GameObject* model : LevelEnemyContent::OfRole(role, group)) list.emplace_back(model);
    return list;
  };
  const std::vector<Ref<GameObject>> turrets = models("turret", 0);
  // With no turret model an empty reference is passed, since front() on an empty list is
  // undefined.
  PatternManager::instance->PatternManagerAdaptList(models("hunter", 1), models("hammer", 0),
                                                    turrets.empty() ? Ref<GameObject>() : turrets.front());
  Engine::RunFrames(kSettleFrames);
  return true;
}

Vector2 FormationStage::HalfScreen() {
  const Camera* camera = Camera::main();
  if (!camera) return Vector2(0, 0);
  // The distance from the camera to the plane z = 0: a camera at z = -10 gives 10. The viewport's
  // corner (1, 1) at that depth is the top right of what is shown.
  const float depth = -camera->transform().position().z;
  const Vector3 corner = camera->ViewportToWorldPoint(Vector3(1, 1, depth));
  const Vector2 eye = CameraPoint();
  return Vector2(corner.x - eye.x, corner.y - eye.y);
}

// The margin widens the screen: with a half width of 10, a member at x = 10.5 still counts as on
// screen and one at 10.8 doesn't.
bool FormationStage::OnScreen(const Vector2& relative) {
  const Vector2 half = HalfScreen();
  return std::fabs(relative.x) < half.x + kOffScreenMargin && std::fabs(relative.y) < half.y + kOffScreenMargin;
}

namespace {

// Finds members placed since the last look; with `sample`, adds every flying member's place.
void Scan(FormationRecord& record, bool sample) {
  GameObject* holder = EnemyHolder();
  const Vector2 eye = CameraPoint();
  for (size_t i = 0; i < holder->childCount(); ++i) {
    GameObject* carrier = holder->GetChild(i);
    if (!carrier->activeInHierarchy() || carrier->childCount() == 0) continue;
    // Carriers are used again, so only a track that hasn't ended may match; a carrier taken a
    // second time gets a second track.
    auto flying = std::find_if(record.members.begin(), record.members.end(), [&](const MemberTrack& t) {
      return t.endedFrame < 0 && t.carrier.get() == carrier;
    });
    if (flying == record.members.end()) {
      MemberTrack t;
      t.carrier = carrier;
      const Vector3 at = carrier->transform().position();
      t.placedAt = Vector2(at.x, at.y);
      t.turn = carrier->transform().rotation().eulerAngles().z;
      const Animator* animator = carrier->GetChild(0)->GetComponent<Animator>();
      const std::string controller =
          animator && animator->runtimeAnimatorController() ? animator->runtimeAnimatorController()->name() : "";
      t.mirrored = controller.ends_with("_Mirrored");
      t.placedFrame = frame;
      // The ship does not move after the frame's tasks, so this is the point the member took.
      t.refX = PatternManager::instance ? PatternManager::instance->SpaceshipRefVector().x : 0;
      record.members.push_back(std::move(t));
      // push_back may move the vector's storage and invalidate iterators, so the new track is
      // looked up afresh.
      flying = record.members.end() - 1;
      lastPlacement = frame;
    }
    if (!sample) continue;
    const Vector3 ship = carrier->GetChild(0)->transform().position();
    // The path is relative to the camera, while trackY keeps the world height. Both grow together,
    // so the same index means the same frame.
    flying->path.emplace_back(ship.x - eye.x, ship.y - eye.y);
    flying->trackY.push_back(ship.y);
  }
}

}  // namespace

// The record's name and difficulty have to be filled in beforehand, as the formation is created
// from them.
void FormationStage::Begin(FormationRecord& record) {
  Begin(record, [&record] {
    if (PatternManager::instance) PatternManager::instance->CallCreatePattern(record.name, record.difficulty);
  });
}

// The reference x is read before `start` runs. The step at the end means the recording is already
// at frame 1, with first samples taken, when this returns.
void FormationStage::Begin(FormationRecord& record, const std::function<void()>& start) {
  frame = 0;
  lastPlacement = 0;
  record.members.clear();
  record.startRefX = PatternManager::instance ? PatternManager::instance->SpaceshipRefVector().x : 0;
  start();
  Scan(record, false);  // members placed as the formation starts
  StepTracks(record);
}

// Ended tracks are closed before Scan runs; otherwise a carrier parked and taken again within the
// frame would still match its old track, and the new member would be sampled into it.
void FormationStage::StepTracks(FormationRecord& record) {
  Engine::RunFrames(1);
  ++frame;
  GameObject* holder = EnemyHolder();
  for (MemberTrack& t : record.members) {
    if (t.endedFrame >= 0) continue;
    GameObject* carrier = t.carrier.get();
    // A carrier never moves while its member flies: one placed elsewhere was parked (a
    // member killed in the frame's physics) and taken again in the same frame.
    const bool samePlace = carrier && (Vector2(carrier->transform().position().x, carrier->transform().position().y) - t.placedAt).magnitude() < 1e-4f;
    if (carrier && carrier->activeInHierarchy() && carrier->parent() == holder && samePlace) continue;
    t.endedFrame = frame;
    const Enemy_Stat* enemy = carrier && carrier->childCount() > 0 ? carrier->GetChild(0)->GetComponent<Enemy_Stat>() : nullptr;
    // A carrier that is gone or has moved counts as a death, because its old member can no longer
    // be asked whether it is exploding.
    t.died = !samePlace || (enemy && enemy->isExploding);
    // Parked members aren't sampled, so this judges the last place seen in flight, normally one
    // frame earlier. A track without samples counts as off screen.
    t.onScreenAtEnd = !t.path.empty() && OnScreen(t.path.back());
  }
  Scan(record, true);
}

FormationRecord FormationStage::Record(const std::string& name, int difficulty, float maxSeconds) {
  FormationRecord record;
  record.name = name;
  record.difficulty = difficulty;
  Begin(record);
  // The default 40 seconds give 2400 frames.
  const int limit = static_cast<int>(maxSeconds * 60);
  while (frame < limit) {
    StepTracks(record);
    const bool flying = std::any_of(record.members.begin(), record.members.end(), [](const MemberTrack& t) { return t.endedFrame < 0; });
    // The quiet time bridges pauses between waves. If the last member is placed at frame 300, the
    // recording can end at frame 421 at the earliest; if that member flies until frame 500, it
    // ends there. A formation that places nobody ends at frame 121 and counts as all ended.
    if (!flying && frame - lastPlacement > kQuietFrames) {
      record.allEnded = true;
      break;
    }
  }
  record.framesToFinish = frame;
  return record;
}

void FormationStage::Close() {
  Engine::Reset();
  SavableManager::ResetForTests();
}
