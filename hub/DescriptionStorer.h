// An armory description panel: the title, texts and level gauges of the one or two catalogue
// entries it shows, locked while its first entry is not owned.
#pragma once
#include <string>
#include <vector>

#include "platform/Color.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class ButtonParameter;
class GaugeSprite;
class Image;
class Text;

enum class DescriptionType { Weapon = 0, Talent = 1, Skin = 2, Elite = 3, Other = 4 };

class DescriptionStorer : public Component {
  GAME_COMPONENT(DescriptionStorer)
public:
  // Every started panel; cleared by the run launch and with the engine. Walks skip panels
  // whose object is gone.
  static std::vector<Ref<DescriptionStorer>> allDescStore;

  // Text key of the title.
  std::string talentGlobalName;
  DescriptionType descriptionType = DescriptionType::Talent;
  // Description text keys and header colour (read by the description board).
  std::string talentDescription1;
  std::string talentDescription2;
  Color talentHeaderColor = Color::white();
  // The one or two entries the panel shows.
  std::vector<Ref<ButtonParameter>> linkedBP;
  // One level gauge per linked entry.
  std::vector<Ref<GaugeSprite>> gaugeSpritesGO;
  // Gauge shapes to choose from: [0] for maximum level 3, [1] for 5, [2] for any other.
  std::vector<Ref<GaugeSprite>> gaugeTwo;
  Ref<Text> TalentTitleGO;
  // [0] is the lock image.
  std::vector<Ref<Image>> storedImages;
  // The panel's button is not interactable while locked.
  bool cantInteractWhenLock = false;

  // Registers the panel and chooses its gauges.
  void Awake() override;

  // Hides every gauge of gaugeTab; unless closeAll, shows and returns the one for maxLevel
  // (null, with a diagnostic, when the list is too short for it).
  GaugeSprite* GaugeToShow(const std::vector<Ref<GaugeSprite>>& gaugeTab, int maxLevel, bool closeAll);

  // Redraws one panel: lock, gauges, title.
  static void AdaptTalentGauge(DescriptionStorer& DStoAdapt);
  // Redraws every live panel.
  static void UpdateAllDescStore();
  static void DescClear();

private:
  void SetLocked(bool locked);
};
