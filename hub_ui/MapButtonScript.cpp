/*
 * Keeps the star map's mission buttons in step with the mission registry. UpdateMapButton is the
 * refresh: it looks up the mission and its two harder variants, connects the link lines once, and
 * lets CheckIfUnlocked set the locked or unlocked look. An unlocked button then gets its objective
 * icons, created once and redrawn at each refresh. Awake enters the button in the shared _mapDict;
 * UpdateDailyButton is a separate path that takes its state from the caller and reads no mission.
 */
#include "hub_ui/MapButtonScript.h"

#include "hub/MissionTracker.h"
#include "hub_ui/StarMap_MenuScript.h"
#include "hub_ui/UIManager.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Quaternion.h"
#include "platform/Transform.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

OrderedMap<std::string, Ref<MapButtonScript>> MapButtonScript::_mapDict;

namespace {
const bool kMapReset = [] {
  Engine::AddResetHook([] { MapButtonScript::_mapDict.Clear(); });
  return true;
}();

void Show(const Ref<Image>& image, bool shown) {
  if (image) image->gameObject()->SetActive(shown);
}

// Each true flag adds 1, so the flags true, false, true give 2.
int DoneCount(const MissionDetails& m) {
  int n = 0;
  for (bool b : m.objectivesSuccess) n += b;
  return n;
}

// The gate for both later missions and harder variants: just the first objective counts, and a
// mission without flags reads as not done.
bool FirstDone(const MissionDetails& m) { return !m.objectivesSuccess.empty() && m.objectivesSuccess[0]; }
}  // namespace

void MapButtonScript::Awake() {
  // The same name again: the hub was loaded anew and the map holds the last scene's buttons.
  if (_mapDict.Contains(missionName)) _mapDict.Clear();
  // Stored after the clear above, so the first button to repeat a name starts the new scene's map.
  _mapDict.Set(missionName, Ref<MapButtonScript>(this));
}

// Sets the whole look of the button for one of two states and returns which one it is. A null
// mission is locked, and one known prerequisite without its first objective done is enough to lock
// it.
bool MapButtonScript::CheckIfUnlocked(::MissionDetails* missDet) {
  bool unlocked = missDet != nullptr;
  MissionTracker* registry = MissionTracker::instance.get();
  for (const Ref<MapButtonScript>& related : relatedMapButton) {
    if (!unlocked || !related || !registry) break;
    // A prerequisite whose mission is not in the registry does not block.
    const ::MissionDetails* before = nullptr;
    for (const ::MissionDetails& m : registry->MissionDetails)
      if (m.missionName == related->missionName) {
        before = &m;
        break;
      }
    if (before && !FirstDone(*before)) unlocked = false;
  }
  // Hidden before the branch, so a locked button does not keep a mark from an earlier refresh.
  Show(newIcon, false);
  Button* button = GetComponent<Button>();
  if (unlocked) {
    if (button) button->SetInteractable(true);
    Show(lockIcon, false);
    for (const Ref<Image>& image : spriteToHide) Show(image, true);
    // Only the first difficulty's icons are shown here; the medium and hard ones wait until
    // UpdateMapButton has checked their own gates.
    for (const Ref<Image>& icon : objectivesImage) Show(icon, true);
    for (const Ref<RectTransform>& line : relatedLiens)
      if (Image* image = line ? line->GetComponent<Image>() : nullptr) image->SetColor(Color::white());
    if (missDet->missionBestScore <= 0) Show(newIcon, true);
    isAvailable = true;
    return true;
  }
  if (button) button->SetInteractable(clickableWhileLock);
  Show(lockIcon, true);
  for (const Ref<Image>& image : spriteToHide) Show(image, false);
  for (const auto* icons : {&objectivesImage, &objectivesMediumImage, &objectivesHardImage})
    for (const Ref<Image>& icon : *icons) Show(icon, false);
  // The links of a locked mission are faded to 40% opacity rather than hidden, so the path to it
  // stays visible.
  for (const Ref<RectTransform>& line : relatedLiens)
    if (Image* image = line ? line->GetComponent<Image>() : nullptr) image->SetColor(Color(1, 1, 1, 0.4f));
  isAvailable = false;
  return false;
}

bool MapButtonScript::DrawIcons(const std::vector<Ref<Image>>& icons, const ::MissionDetails& mission,
                                const std::string& doneSprite) {
  const StarMap_MenuScript* map = StarMap_MenuScript::Current();
  for (size_t i = 0; i < icons.size(); ++i) {
    Image* icon = icons[i].get();
    if (!icon) continue;
    // An icon without a matching flag is hidden: with three icons and two flags, the third goes
    // dark.
    if (mission.objectivesSuccess.size() < i + 1) {
      icon->gameObject()->SetActive(false);
      continue;
    }
    icon->gameObject()->SetActive(true);
    if (mission.objectivesSuccess[i]) {
      if (map) icon->SetSprite(doneSprite);
    } else {
      if (map) icon->SetSprite(map->emptySprite);
      icon->SetColor(Color::white());
    }
  }
  // Compared with the objectives, not the icons, so a missing flag keeps the difficulty
  // incomplete. A mission with no objectives counts as complete, 0 of 0.
  return DoneCount(mission) == static_cast<int>(mission.missionObjectives.size());
}

void MapButtonScript::UpdateMapButton() {
  MissionTracker* registry = MissionTracker::instance.get();
  missionDet = registry ? registry->GetMissionByName(missionName) : nullptr;
  missionMediumDet = missionHardDet = nullptr;
  if (missionDet && registry) {
    missionMediumDet = registry->GetOtherDifficulties(*missionDet, 1);
    missionHardDet = registry->GetOtherDifficulties(*missionDet, 2);
  }
  // Done before the lock check, so locked buttons get their lines too, and once per button, so a
  // refresh does not connect them again. The scale stays 1 when no canvas is found above the lock
  // icon.
  if (!connected) {
    connected = true;
    float scale = 1;
    if (lockIcon)
      if (Canvas* canvas = lockIcon->gameObject()->GetComponentInParent<Canvas>()) scale = canvas->rootCanvas()->scaleFactor();
    if (StarMap_MenuScript* map = StarMap_MenuScript::Current()) map->ConnectLine(this, scale);
  }
  // Past this point missionDet is not null, because CheckIfUnlocked returns false for a null
  // mission. The code below relies on that.
  if (!CheckIfUnlocked(missionDet)) return;
  if (!objCreated) {
    objCreated = true;
    CreateObjectivesObj();
  }
  const StarMap_MenuScript* map = StarMap_MenuScript::Current();
  const UIManager* ui = UIManager::instance.get();
  auto tint = [&](const Color& c) {
    if (imageToColorAllValidated) imageToColorAllValidated->SetColor(c);
  };

  int total = static_cast<int>(missionDet->missionObjectives.size());
  int done = DoneCount(*missionDet);
  if (DrawIcons(objectivesImage, *missionDet, map ? map->validatedSpriteEasy : "") && ui) tint(ui->validatedColor);
  // Draws a harder variant only once the difficulty before it has its first objective done;
  // otherwise its icons are hidden. Easy, medium and hard run in that order, so the emblem keeps
  // the tint of the hardest completed one. An open variant also adds to the totals: easy 3 of 3
  // with medium 1 of 3 makes 4 of 6.
  auto harder = [&](::MissionDetails* variant, const ::MissionDetails* before, const std::vector<Ref<Image>>& icons,
                    const std::string& sprite, const Color& colour) {
    if (!variant) return;
    if (before && FirstDone(*before)) {
      if (DrawIcons(icons, *variant, sprite) && ui) tint(colour);
      total += static_cast<int>(variant->missionObjectives.size());
      done += DoneCount(*variant);
    } else {
      for (const Ref<Image>& icon : icons) Show(icon, false);
    }
  };
  harder(missionMediumDet, missionDet, objectivesMediumImage, map ? map->validatedSpriteMedium : "",
         ui ? ui->validatedMediumColor : Color::white());
  harder(missionHardDet, missionMediumDet, objectivesHardImage, map ? map->validatedSpriteHard : "",
         ui ? ui->validatedHardColor : Color::white());
  // Gold needs every counted objective done, and the test on total keeps a mission without
  // objectives from earning it. White first removes the difficulty tint, which would otherwise
  // colour the gold picture.
  if (done >= total && total > 0 && imageToColorAllValidated) {
    imageToColorAllValidated->SetColor(Color::white());
    if (map) {
      imageToColorAllValidated->SetSprite(map->missionGold);
      for (const auto* icons : {&objectivesImage, &objectivesMediumImage, &objectivesHardImage})
        for (const Ref<Image>& icon : *icons)
          if (icon) icon->SetSprite(map->objGold);
    }
  }
}

void MapButtonScript::CreateObjectivesObj() {
  const StarMap_MenuScript* map = StarMap_MenuScript::Current();
  if (!missionDet || !map || !map->smallObjImage) return;
  int made = 0;
  auto make = [&](std::vector<Ref<Image>>& icons, const ::MissionDetails* mission) {
    // A list that already has one icon per objective is kept as it is.
    if (!mission || icons.size() == mission->missionObjectives.size()) return;
    icons.clear();
    for (size_t i = 0; i < mission->missionObjectives.size(); ++i) {
      GameObject* copy = Instantiate(map->smallObjImage.get(), gameObject());
      copy->SetActive(true);
      copy->transform().SetLocalPosition({0, 0, 0});
      // The counter runs on across the difficulties so icons do not overlap: the angles go 10,
      // -10, -30, and after three easy icons the first medium one is at -50.
      copy->transform().SetLocalRotation(Quaternion::Euler(0, 0, IconAngle(made++)));
      icons.push_back(copy->GetComponent<Image>());
    }
  };
  make(objectivesImage, missionDet);
  make(objectivesMediumImage, missionMediumDet);
  make(objectivesHardImage, missionHardDet);
}

// The state decides everything here: the first picture and the new mark show while the daily is
// available, the lock while it is not.
void MapButtonScript::UpdateDailyButton(bool state) {
  isAvailable = state;
  if (!spriteToHide.empty() && spriteToHide[0])
    spriteToHide[0]->gameObject()->SetActive(state);
  else
    Log::Warn("StarMap: the daily button '", name(), "' has no picture to show");
  Show(lockIcon, !state);
  Show(newIcon, state);
}
