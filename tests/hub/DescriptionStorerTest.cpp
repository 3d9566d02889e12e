/*
 * Checks how a description panel picks its gauges when it wakes and how a refresh turns the levels
 * of its linked entries into a lock, a fill and a button state. Panels add themselves to the
 * static allDescStore list, which UpdateAllDescStore walks, while AdaptTalentGauge refreshes a
 * single panel. The helpers build gauges and panels on inactive objects, because the links must be
 * in place before waking uses them.
 */
#include <gtest/gtest.h>

#include <memory>

#include "core/GaugeSprite.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "hub/ButtonParameter.h"
#include "hub/CatalogueFixture.h"
#include "hub/DescriptionStorer.h"
#include "platform/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace {

using CatalogueFixture::MakeEntry;

class DescriptionStorerTest : public HeadlessTest {
protected:
  static GaugeSprite* Gauge(const std::string& name, GameObject* parent) {
    GameObject* object = GameObject::Create(name, parent);
    object->SetActive(false);
    auto* gauge = object->AddComponent<GaugeSprite>();
    gauge->fill = object->AddComponent<Image>();
    object->SetActive(true);
    return gauge;
  }
  // A panel with the three gauge shapes, a lock image and a button, linked to `entries`.
  DescriptionStorer* Panel(std::vector<ButtonParameter*> entries, DescriptionType type = DescriptionType::Talent,
                           bool withShapes = true) {
    // Activation comes last: the gauge choice is made as the panel wakes, from the entries, type
    // and shapes set below.
    GameObject* object = GameObject::Create("Panel");
    object->SetActive(false);
    object->AddComponent<Button>();
    auto* panel = object->AddComponent<DescriptionStorer>();
    panel->descriptionType = type;
    panel->talentGlobalName = "NAME_TEST";
    for (ButtonParameter* e : entries) panel->linkedBP.push_back(e);
    // Each call replaces this pointer, so it refers to the gauge of the most recently built panel
    // and must be compared before another is made.
    own = Gauge("Own", object);
    panel->gaugeSpritesGO = {own};
    // The order matters, since shapes are chosen by position: 0 for a maximum of 3, 1 for 5 and 2
    // for 10.
    if (withShapes)
      for (const char* shape : {"Three", "Five", "Ten"}) panel->gaugeTwo.push_back(Gauge(shape, object));
    GameObject* lock = GameObject::Create("Lock", object);
    panel->storedImages = {lock->AddComponent<Image>()};
    // The lock starts hidden, so finding it shown later proves that a refresh did it.
    lock->SetActive(false);
    panel->TalentTitleGO = GameObject::Create("Title", object)->AddComponent<Text>();
    panel->cantInteractWhenLock = true;
    object->SetActive(true);
    return panel;
  }
  static bool Shown(const Ref<GaugeSprite>& g) { return g && g->gameObject()->activeSelf(); }
  static float Fill(const Ref<GaugeSprite>& g) { return g->fill->fillAmount(); }
  GaugeSprite* own = nullptr;
};

TEST_F(DescriptionStorerTest, APanelChoosesTheGaugeShapeOfEachEntrysMaximumLevel) {
  const struct {
    int maxLevel;
    int shape;
  } cases[] = {{3, 0}, {5, 1}, {10, 2}, {1, 2}};
  // With a single entry the chosen shape replaces the panel's own gauge and the other shapes are
  // hidden. A maximum of 1 matches neither 3 nor 5 and falls to the last shape.
  for (const auto& c : cases) {
    DescriptionStorer* panel = Panel({MakeEntry("E" + std::to_string(c.maxLevel), ButtonType::Talent, c.maxLevel)});
    ASSERT_EQ(panel->gaugeSpritesGO.size(), 1u);
    EXPECT_EQ(panel->gaugeSpritesGO[0].get(), panel->gaugeTwo[c.shape].get()) << c.maxLevel;
    for (int s = 0; s < 3; ++s) EXPECT_EQ(Shown(panel->gaugeTwo[s]), s == c.shape) << c.maxLevel;
  }
  // Two entries: the panel's own gauge for the first, a shape for the second.
  DescriptionStorer* pair =
      Panel({MakeEntry("P1", ButtonType::Talent, 10), MakeEntry("P2", ButtonType::Talent, 3)}, DescriptionType::Weapon);
  ASSERT_EQ(pair->gaugeSpritesGO.size(), 2u);
  EXPECT_EQ(pair->gaugeSpritesGO[0].get(), own);
  EXPECT_EQ(pair->gaugeSpritesGO[1].get(), pair->gaugeTwo[0].get());
  // A shape list too short for the maximum gives no gauge instead of reading past it.
  DescriptionStorer* shortList = Panel({MakeEntry("S9", ButtonType::Talent, 9)});
  // A maximum of 9 also asks for the last shape, which a list of one does not have.
  EXPECT_EQ(shortList->GaugeToShow({shortList->gaugeTwo[0]}, 9, false), nullptr);
  // Four panels from the loop, the pair and the short list make six.
  EXPECT_EQ(DescriptionStorer::allDescStore.size(), 6u);
}

TEST_F(DescriptionStorerTest, ARefreshShowsTheLockWhileTheFirstEntryIsNotOwnedThenTheLevelsAndTheTitle) {
  ButtonParameter* weapon = MakeEntry("LASE", ButtonType::Talent, 10);
  // An entry that needs unlocking counts as not owned while its level is 0, and the panel's state
  // follows this first entry.
  weapon->needUnlock = true;
  ButtonParameter* upgrade = MakeEntry("LAS1", ButtonType::Talent, 22, 100, "", 11);
  DescriptionStorer* panel = Panel({weapon, upgrade}, DescriptionType::Weapon, false);
  ASSERT_EQ(panel->gaugeSpritesGO.size(), 1u);  // no shapes: the panel's own gauges stay
  Button* button = panel->gameObject()->GetComponent<Button>();

  DescriptionStorer::UpdateAllDescStore();
  EXPECT_TRUE(panel->storedImages[0]->gameObject()->activeSelf());
  EXPECT_FALSE(Shown(panel->gaugeSpritesGO[0]));
  EXPECT_FALSE(button->interactable());
  // More entries than gauges: the rest is not drawn.
  EXPECT_TRUE(log.Contains("ça a break à 1"));
  EXPECT_EQ(panel->TalentTitleGO->text(), "NAME_TEST");

  weapon->SetTalentLevel(4);
  DescriptionStorer::AdaptTalentGauge(*panel);
  EXPECT_FALSE(panel->storedImages[0]->gameObject()->activeSelf());
  EXPECT_TRUE(Shown(panel->gaugeSpritesGO[0]));
  EXPECT_TRUE(button->interactable());
  // Level 4 of 10 fills 0.4 of the gauge.
  EXPECT_FLOAT_EQ(Fill(panel->gaugeSpritesGO[0]), 0.4f);

  // An entry with no levels, or one that is gone, shows empty; a panel that is gone is skipped.
  ButtonParameter* flat = MakeEntry("FLAT", ButtonType::Talent, 0);
  DescriptionStorer* empty = Panel({flat});
  // The fill is set to full first, so a zero afterwards must come from the refresh. A maximum of 0
  // leaves no level ratio to compute.
  empty->gaugeSpritesGO[0]->fill->SetFillAmount(1);
  DescriptionStorer::AdaptTalentGauge(*empty);
  EXPECT_EQ(Fill(empty->gaugeSpritesGO[0]), 0.0f);
  Destroy(weapon->gameObject());
  Destroy(panel->gameObject());
  Step();
  // The list still holds the destroyed panel beside a live one, so the walk has to pass over the
  // first and go on.
  DescriptionStorer::UpdateAllDescStore();
  DescriptionStorer::DescClear();
  EXPECT_TRUE(DescriptionStorer::allDescStore.empty());
}

TEST_F(DescriptionStorerTest, AMissingSecondEntryIsReportedAndLeavesItsGaugeEmpty) {
  ButtonParameter* first = MakeEntry("BEAM", ButtonType::Talent, 5);
  DescriptionStorer* panel = Panel({first, nullptr}, DescriptionType::Weapon);
  EXPECT_TRUE(log.Contains("Erreur sur le LinkedBP 1"));
  ASSERT_EQ(panel->gaugeSpritesGO.size(), 2u);
  // The missing entry keeps its place as an empty reference, so gauges and entries still share
  // positions, and the refresh below has to step over it.
  EXPECT_FALSE(panel->gaugeSpritesGO[1]);
  DescriptionStorer::AdaptTalentGauge(*panel);
  EXPECT_EQ(Fill(panel->gaugeSpritesGO[0]), 0.0f);
}

}  // namespace
