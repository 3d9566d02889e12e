/*
 * Checks how rich text tags are told apart from the text they style. Strip gives the bare text,
 * Parse gives runs with their colour and size, and a label's plainText drops tags unless rich text
 * is switched off. A tag that is malformed or unpaired stays in the text as ordinary characters.
 */
#include <gtest/gtest.h>

#include "platform/GameObject.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace {
class UiTextTest : public HeadlessTest {};
}  // namespace

TEST_F(UiTextTest, StripLeavesWhatThePlayerReads) {
  struct Case {
    const char* input;
    const char* plain;
  };
  // A pair is removed when its tag is known, its value is valid and it is closed. In the row that
  // begins with two angle brackets, the first one starts no tag and stays.
  const Case cases[] = {
      {"plain", "plain"},
      {"<color=#FF0000FF>12</color> kills", "12 kills"},
      {"<size=40>x</size><color=#00ff00>2</color>", "x2"},
      {"<color=red><b>Boss</b></color>", "Boss"},
      {"<color=#12345678><size=20>nested</size></color>", "nested"},
      {"a < b > c", "a < b > c"},                                        // not tags
      {"<color=#GG0000>bad</color>", "<color=#GG0000>bad</color>"},      // not a colour
      {"<color=red>never closed", "<color=red>never closed"},            // shown as typed
      {"closed</color> only", "closed</color> only"},
      {"<size=abc>x</size>", "<size=abc>x</size>"},
      {"<unknown>x</unknown>", "<unknown>x</unknown>"},
      {"<<color=red>x</color>", "<x"},
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(RichText::Strip(c.input), c.plain) << c.input;
}

TEST_F(UiTextTest, ParseGivesEachRunItsStyle) {
  // The nested size tag splits the coloured text into two runs, x and 3, and the inner one keeps
  // the outer colour. Once both tags close, the last run has no colour again.
  const auto runs = RichText::Parse("Score <color=#FFEB04FF>x<size=50>3</size></color>!");
  ASSERT_EQ(runs.size(), 4u);
  EXPECT_EQ(runs[0].text, "Score ");
  EXPECT_FALSE(runs[0].color.has_value());
  EXPECT_EQ(runs[1].text, "x");
  ASSERT_TRUE(runs[1].color.has_value());
  EXPECT_EQ(Color32(*runs[1].color), Color32(255, 235, 4, 255));
  EXPECT_FALSE(runs[1].size.has_value());
  EXPECT_EQ(runs[2].text, "3");
  EXPECT_EQ(runs[2].size, 50);
  EXPECT_TRUE(runs[2].color.has_value());
  EXPECT_EQ(runs[3].text, "!");
  EXPECT_FALSE(runs[3].color.has_value());
}

TEST_F(UiTextTest, RichTextOffShowsTagsAsTyped) {
  auto* label = GameObject::Create("RankName")->AddComponent<Text>();
  label->SetText("<color=#FF0000FF>Ace</color>");
  EXPECT_EQ(label->plainText(), "Ace");
  // The text is not set again: the flag alone changes what plainText returns.
  label->SetSupportRichText(false);  // a name typed by another player
  EXPECT_EQ(label->plainText(), "<color=#FF0000FF>Ace</color>");
}

TEST_F(UiTextTest, ASizeTagIsHeldToTheLargestSize) {
  const struct {
    const char* text;
    // Since 200 and 201 give the same size, the cap is at most 200. Even 2147483647, the largest
    // 32-bit int, is capped and not rejected.
    int size;
  } cases[] = {
      {"<size=20>a</size>", 20},
      {"<size=200>a</size>", RichText::kLargestSize},
      {"<size=201>a</size>", RichText::kLargestSize},
      {"<size=2147483647>a</size>", RichText::kLargestSize},
  };
  for (const auto& c : cases) {
    const auto runs = RichText::Parse(c.text);
    ASSERT_EQ(runs.size(), 1u) << c.text;
    EXPECT_EQ(runs[0].size, c.size) << c.text;
  }
  // Beyond the int range it is no size at all, as before: shown as typed.
  EXPECT_EQ(RichText::Strip("<size=99999999999>a</size>"), "<size=99999999999>a</size>");
}
