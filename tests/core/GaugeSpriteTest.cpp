// Gauges: tiers and fill of interface gauges, their colours and blink, and world gauges.
#include <gtest/gtest.h>

#include <limits>

#include "core/GaugeSprite.h"
#include "platform/GameObject.h"
#include "platform/Transform.h"
#include "platform/animation/Animator.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/ui/Image.h"
#include "support/HeadlessFixture.h"

namespace {

// The colours differ only in red, one value per tier from 0 to 4, so the fill's colour reveals
// which tier was chosen.
const Color kTier[] = {Color(0.1f, 0, 0), Color(0.2f, 0, 0), Color(0.3f, 0, 0), Color(0.4f, 0, 0), Color(0.5f, 0, 0)};
const Color kFull(0, 1, 0);

class GaugeSpriteTest : public HeadlessTest {
protected:
  // An interface gauge: the gauge object with its fill image child. Configure runs before
  // the gauge is created.
  template <class Configure>
  GaugeSprite* MakeGauge(Configure configure) {
    GameObject* object = GameObject::Create("Gauge");
    // Kept inactive until `configure` has run, because the gauge looks for its image, animator and
    // kind when it wakes.
    object->SetActive(false);
    GameObject* fillObject = GameObject::Create("Fill", object);
    auto* gauge = object->AddComponent<GaugeSprite>();
    gauge->fill = fillObject->AddComponent<Image>();
    gauge->fullColor = kFull;
    configure(*gauge, *object);
    object->SetActive(true);
    return gauge;
  }
  GaugeSprite* MakeGauge() {
    return MakeGauge([](GaugeSprite&, GameObject&) {});
  }
  // Tiers are read from the fill's colour, one distinct colour per tier.
  GaugeSprite* MakeTierGauge() {
    return MakeGauge([](GaugeSprite& g, GameObject&) {
      g.shouldColorbyPalier = true;
      g.PalierColors.assign(std::begin(kTier), std::end(kTier));
    });
  }
  // Turns the fill's colour back into a tier index. -1 means that it is none of the tier colours,
  // for instance `kFull`.
  static int TierOf(const GaugeSprite& g) {
    for (int i = 0; i < 5; ++i)
      if (g.fill->color() == kTier[i]) return i;
    return -1;
  }
};

struct TierCase {
  int tiers;
  // The fraction of the whole gauge, which may lie outside 0 to 1.
  float percent;
  // The expected fill amount inside the current tier, not of the whole gauge.
  float fill;
  int tier;
};

TEST_F(GaugeSpriteTest, FillAndTierFollowTheTierSteps) {
  // A tier spans 1 / tiers, and the fill is what lies above the tier's start divided by that span.
  // For 0.6 with 4 tiers the start is 0.5 and the span 0.25, so (0.6 - 0.5) / 0.25 = 0.4 in tier
  // 2.
  const TierCase cases[] = {
      {4, 0.5f, 1.0f, 1},    // on an inner boundary: the lower tier, shown full
      {4, 0.6f, 0.4f, 2},    // inside tier 2, 0.1 of a 0.25 step
      {4, 0.25f, 1.0f, 0},   // the first boundary
      {4, 0.0f, 0.0f, 0},    // empty stays in tier 0
      {4, 1.0f, 1.0f, 4},    // full: past the last tier
      {4, 1.7f, 1.0f, 4},    // limited to 1
      {4, -0.3f, 0.0f, 0},   // limited to 0
      {1, 0.3f, 0.3f, 0},
      {1, 1.0f, 1.0f, 1},
      {3, 0.25f, 0.75f, 0},  // 0.25 of a one-third step
  };
  // One gauge serves all the cases, so each update also has to overwrite what the previous one
  // left.
  GaugeSprite* gauge = MakeTierGauge();
  for (const TierCase& c : cases) {
    SCOPED_TRACE(testing::Message() << c.tiers << " tiers at " << c.percent);
    gauge->UpdateGauge(c.percent, c.tiers);
    EXPECT_NEAR(gauge->fill->fillAmount(), c.fill, 1e-5f);
    EXPECT_EQ(TierOf(*gauge), c.tier);
  }
}

TEST_F(GaugeSpriteTest, TiersPastTheTierColoursTakeTheFullColourAndTheBackgroundFollowsOneTierBehind) {
  const Color base(0.9f, 0.9f, 0.9f, 0.5f);
  GaugeSprite* gauge = MakeGauge([&](GaugeSprite& g, GameObject&) {
    g.shouldColorbyPalier = true;
    // Colours for two tiers while the updates use four, so tiers 2 and 3 have none of their own.
    g.PalierColors = {kTier[0], kTier[1]};
    g.baseBackColor = base;
  });
  GameObject* back = GameObject::Create("Back", gauge->gameObject());
  gauge->backGround = back->AddComponent<Image>();

  gauge->UpdateGauge(0.1f, 4);  // tier 0
  EXPECT_EQ(gauge->fill->color(), kTier[0]);
  EXPECT_EQ(gauge->backGround->color(), base);

  gauge->UpdateGauge(0.3f, 4);  // tier 1
  EXPECT_EQ(gauge->fill->color(), kTier[1]);
  // The background takes the colour of the tier below, so a finished tier stays visible behind the
  // new one. Its alpha comes from `baseBackColor`, here 0.5.
  EXPECT_EQ(gauge->backGround->color(), kTier[0].WithAlpha(0.5f));

  gauge->UpdateGauge(0.6f, 4);  // tier 2
  EXPECT_EQ(gauge->fill->color(), kFull);
  EXPECT_EQ(gauge->backGround->color(), kTier[1].WithAlpha(0.5f));

  gauge->UpdateGauge(0.8f, 4);  // tier 3: no colour for the background's tier 2, left as it was
  EXPECT_EQ(gauge->fill->color(), kFull);
  EXPECT_EQ(gauge->backGround->color(), kTier[1].WithAlpha(0.5f));
}

TEST_F(GaugeSpriteTest, AnImageOnTheGaugeItselfIsTheBackground) {
  Image* own = nullptr;
  GaugeSprite* gauge = MakeGauge([&](GaugeSprite& g, GameObject& object) {
    g.shouldColorbyPalier = true;
    g.PalierColors = {kTier[0]};
    g.baseBackColor = Color(0, 0, 1, 0.25f);
    // No background is assigned: the gauge adopts the image it finds on its own object.
    own = object.AddComponent<Image>();
  });
  gauge->UpdateGauge(0.1f, 2);
  EXPECT_EQ(gauge->backGround.get(), own);
  // Tier 0 has no tier below it, so the background shows the base colour with its own alpha.
  EXPECT_EQ(own->color(), Color(0, 0, 1, 0.25f));
}

TEST_F(GaugeSpriteTest, GradientColourWinsOverTheTierAndTheFullColourWinsAtFull) {
  Image* icon = nullptr;
  GaugeSprite* gauge = MakeGauge([&](GaugeSprite& g, GameObject& object) {
    g.shouldColorbyPalier = true;
    g.PalierColors = {kTier[0], kTier[1]};
    g.shouldChangeColor = true;
    g.colorOverFill.SetKeys({{Color::black(), 0}, {Color::white(), 1}}, {{1, 0}, {1, 1}});
    g.shouldColorWhenFull = true;
    icon = GameObject::Create("Icon", &object)->AddComponent<Image>();
    g.icon = icon;
  });
  gauge->UpdateGauge(0.5f, 2);
  // The gradient is read at the fraction of the whole gauge. With 2 tiers, 0.5 is an inner
  // boundary where the fill amount is 1, and reading the gradient there would give white.
  EXPECT_EQ(gauge->fill->color(), gauge->colorOverFill.Evaluate(0.5f));
  EXPECT_EQ(icon->color(), gauge->colorOverFill.Evaluate(0.5f));
  EXPECT_EQ(gauge->UpdateColor(0.5f), gauge->colorOverFill.Evaluate(0.5f));

  gauge->UpdateGauge(1.0f, 2);
  EXPECT_EQ(gauge->fill->color(), kFull);
  EXPECT_EQ(icon->color(), Color::white());  // the icon keeps the gradient's colour
}

TEST_F(GaugeSpriteTest, BlinkTurnsOnWhenFullAndOffOnlyWhenEmpty) {
  GaugeSprite* gauge = MakeGauge([](GaugeSprite& g, GameObject& object) {
    g.shouldBlinkWhenFull = true;
    object.AddComponent<Animator>()->SetRuntimeAnimatorController("GaugeBlink");
  });
  // The gauge found the animator on its own object, as the configuration never assigns it.
  ASSERT_TRUE(gauge->selfAnim);
  // The fraction 0.5 occurs twice with different answers: blinking depends on what came before,
  // not on the present value alone. Even 0.01 keeps it on, and only 0 ends it.
  const std::pair<float, bool> sequence[] = {{0.5f, false}, {1.0f, true}, {0.5f, true}, {0.01f, true}, {0.0f, false}};
  for (const auto& [percent, blinking] : sequence) {
    gauge->UpdateGauge(percent, 1);
    EXPECT_EQ(gauge->selfAnim->GetBool("Blink"), blinking) << "at " << percent;
  }
}

TEST_F(GaugeSpriteTest, AGaugeWithoutTiersShowsNothing) {
  GaugeSprite* gauge = MakeTierGauge();
  // A tier's span is 1 / tiers, which has no meaning for zero or a negative count.
  for (int tiers : {0, -2}) {
    // A visible fill is set first, so the 0 read afterwards must have been written by this update.
    gauge->fill->SetFillAmount(0.7f);
    gauge->UpdateGauge(0.5f, tiers);
    EXPECT_EQ(gauge->fill->fillAmount(), 0.0f) << tiers << " tiers";
  }
  EXPECT_TRUE(log.Contains("tiers; shown empty"));
}

TEST_F(GaugeSpriteTest, AFractionThatIsNotANumberShowsNothing) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  GaugeSprite* gauge = MakeTierGauge();
  gauge->shouldBlinkWhenFull = true;
  // A valid update comes first and leaves the fill at 0.5 (0.5 * 3 = 1.5, half of tier 1), so the
  // 0 below can't be a leftover.
  gauge->UpdateGauge(0.5f, 3);
  // Comparisons with NaN are false, so limiting by comparison alone can let it through. It needs a
  // check of its own.
  gauge->UpdateGauge(nan, 3);
  EXPECT_EQ(gauge->fill->fillAmount(), 0.0f);
  EXPECT_TRUE(log.Contains("was given a fraction that is not a number; shown empty"));

  GameObject* bar = GameObject::Create("Bar");
  bar->SetActive(false);
  GameObject* sprite = GameObject::Create("Sprite", bar);
  auto* world = bar->AddComponent<GaugeSprite>();
  // A world gauge has a transform to scale instead of a fill image, and its x scale takes the
  // place of the fill amount.
  world->inGameFill = &sprite->transform();
  bar->SetActive(true);
  world->UpdateGauge(nan, 1);
  EXPECT_EQ(sprite->transform().localScale().x, 0.0f);
}

TEST_F(GaugeSpriteTest, AWorldGaugeScalesItsSpriteAlongXAndColoursIt) {
  GameObject* object = GameObject::Create("Bar");
  object->SetActive(false);
  GameObject* sprite = GameObject::Create("Sprite", object);
  // Three different scales, so a change to y or z would show.
  sprite->transform().SetLocalScale({1, 0.2f, 3});
  SpriteRenderer* renderer = sprite->AddComponent<SpriteRenderer>();
  auto* gauge = object->AddComponent<GaugeSprite>();
  gauge->inGameFill = &sprite->transform();
  gauge->shouldChangeColor = true;
  gauge->colorOverFill.SetKeys({{Color::red(), 0}, {Color::green(), 1}}, {{1, 0}, {1, 1}});
  object->SetActive(true);

  // Neither the kind nor the renderer is set by this test: the gauge derives both from
  // `inGameFill` on activation.
  EXPECT_FALSE(gauge->isUIGauge);
  EXPECT_EQ(gauge->fillSR.get(), renderer);
  gauge->UpdateGauge(0.25f, 3);
  // Tiers don't count for a world gauge: x takes the whole fraction 0.25, where an interface gauge
  // with 3 tiers would show 0.25 / (1 / 3) = 0.75.
  EXPECT_EQ(sprite->transform().localScale(), Vector3(0.25f, 0.2f, 3));
  EXPECT_EQ(renderer->color(), gauge->colorOverFill.Evaluate(0.25f));
}

}  // namespace
