#include <gtest/gtest.h>

#include <string>

#include "platform/JsonDocuments.h"

namespace {

class JsonDocumentsTest : public testing::Test {
protected:
  void TearDown() override { JsonDocuments::ForgetParsed(); }
};

// Each text gives what a parse without exceptions gives, kept or not.
TEST_F(JsonDocumentsTest, ATextGivesWhatItsOwnParseGives) {
  const char* texts[] = {R"({"a": [1, 2.5, "x"], "b": {"c": null}})", "[true, false]", "{\"broken\": ", "", "7"};
  for (bool keep : {false, true}) {
    if (keep) JsonDocuments::KeepParsed();
    for (const char* text : texts) {
      SCOPED_TRACE(std::string(text) + (keep ? " (kept)" : ""));
      const nlohmann::json own = nlohmann::json::parse(text, nullptr, false);
      for (int round = 0; round < 2; ++round) {
        const JsonDocuments::Document doc = JsonDocuments::Parse(text);
        ASSERT_NE(doc, nullptr);
        EXPECT_EQ(doc->is_discarded(), own.is_discarded());
        if (!own.is_discarded()) {
          EXPECT_EQ(*doc, own);
        }
      }
    }
  }
}

// While kept, a text met before gives the same document; other texts do not share it; once
// forgotten, nothing is kept and each parse is new.
TEST_F(JsonDocumentsTest, KeptTextsAreParsedOnceUntilForgotten) {
  const std::string a = R"({"name": "a"})", b = R"({"name": "b"})";
  const JsonDocuments::Document unkept = JsonDocuments::Parse(a);
  EXPECT_NE(JsonDocuments::Parse(a), unkept);
  EXPECT_EQ(JsonDocuments::KeptCount(), 0u);

  JsonDocuments::KeepParsed();
  const JsonDocuments::Document first = JsonDocuments::Parse(a);
  EXPECT_EQ(JsonDocuments::Parse(a), first);
  EXPECT_EQ(JsonDocuments::Parse(std::string(a)), first);
  EXPECT_NE(JsonDocuments::Parse(b), first);
  EXPECT_EQ((*JsonDocuments::Parse(b))["name"], "b");
  EXPECT_EQ(JsonDocuments::KeptCount(), 2u);

  JsonDocuments::ForgetParsed();
  EXPECT_EQ(JsonDocuments::KeptCount(), 0u);
  // A document handed out stays whole after it is forgotten.
  EXPECT_EQ((*first)["name"], "a");
  const JsonDocuments::Document later = JsonDocuments::Parse(a);
  EXPECT_NE(later, first);
  EXPECT_NE(JsonDocuments::Parse(a), later);
}

// After the start-up a text is parsed when first met and kept from its second parse on (the
// tables each hub and each run read anew); a changed text is parsed on its own, and
// forgetting lets the kept ones go.
TEST_F(JsonDocumentsTest, TextsReadAgainAfterTheStartUpAreKept) {
  const std::string table = R"({"missions": [1, 2]})", edited = R"({"missions": [1, 2, 3]})";
  const JsonDocuments::Document first = JsonDocuments::Parse(table);
  EXPECT_EQ(JsonDocuments::ReadAgainCount(), 0u);
  const JsonDocuments::Document second = JsonDocuments::Parse(table);
  EXPECT_NE(second, first);
  EXPECT_EQ(JsonDocuments::Parse(table), second);
  EXPECT_EQ(JsonDocuments::ReadAgainCount(), 1u);

  const JsonDocuments::Document other = JsonDocuments::Parse(edited);
  EXPECT_EQ((*other)["missions"].size(), 3u);
  EXPECT_EQ((*JsonDocuments::Parse(table))["missions"].size(), 2u);
  // A text that is no JSON is kept as what its parse gives, too.
  JsonDocuments::Parse("{\"broken\": ");
  EXPECT_TRUE(JsonDocuments::Parse("{\"broken\": ")->is_discarded());

  JsonDocuments::ForgetParsed();
  EXPECT_EQ(JsonDocuments::ReadAgainCount(), 0u);
  EXPECT_EQ((*second)["missions"].size(), 2u);  // handed out, it stays whole
  const JsonDocuments::Document afresh = JsonDocuments::Parse(table);
  EXPECT_NE(afresh, second);
  EXPECT_NE(JsonDocuments::Parse(table), afresh);
}

}  // namespace
