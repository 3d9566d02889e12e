/*
 * Covers the lookup of texts by code and the reader that fills the tables, with small tables
 * written into the tests. MakeManager puts them into a template and copies it; the copy wakes as
 * the manager in TextManager::instance, takes the table of the device language and answers the
 * static GetText. When no text can be found the code itself comes back, so a label still has
 * something to show. The reader tests need no running engine: they pass JSON text to a plain
 * TextManager and look at its arrays and the log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/TextTableFile.h"
#include "core/TextAdapterScript.h"
#include "core/TextManager.h"
#include "platform/Device.h"
#include "platform/GameObject.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/ui/Text.h"
#include "support/HeadlessFixture.h"

namespace {

// Registered before the tests run, so the scene can be loaded by name. It builds nothing, so a
// manager found after loading it must have come from before.
const SceneBuilderRegistration kEmptyScene("TextManagerTest_Empty", [](Scene&) {});

class TextManagerTest : public HeadlessTest {
protected:
  // The language set by a test is static and would otherwise reach the next one.
  void TearDown() override {
    HeadlessTest::TearDown();
    Device::ResetForTests();
  }

  // A text manager made at run time with the given tables (Awake runs when it is added,
  // so the tables go in through a template copy).
  TextManager* MakeManager(std::vector<std::string> codes, std::vector<std::string> eng,
                           std::vector<std::string> fr, const std::string& name = "Texts") {
    GameObject* holder = Templates::CreateEmpty(name);
    auto* manager = holder->AddComponent<TextManager>();
    manager->codeArray = std::move(codes);
    manager->engArray = std::move(eng);
    manager->frArray = std::move(fr);
    // The component on the template does not wake, so the arrays can be filled at leisure. The
    // copy wakes inside this call with its tables in place, and it is the copy's manager that is
    // returned.
    GameObject* copy = Instantiate(holder);
    return copy->GetComponent<TextManager>();
  }

  // Each text is the letter of its language and the index of its code, so an answer such as "f3"
  // shows both which table and which entry was read.
  TextManager* MakeFourCodeManager() {
    return MakeManager({"C0", "C1", "C2", "C3"}, {"e0", "e1", "e2", "e3"}, {"f0", "f1", "f2", "f3"});
  }
};

TEST_F(TextManagerTest, TheDeviceLanguageChoosesTheTable) {
  struct Case {
    Device::SystemLanguage language;
    int systemLanguage;
    const char* text;
  };
  // A language that is neither French nor English uses the English table, index 0.
  for (const Case& c : {Case{Device::SystemLanguage::French, 1, "f3"}, Case{Device::SystemLanguage::English, 0, "e3"},
                        Case{Device::SystemLanguage::Other, 0, "e3"}}) {
    // Clears away the manager of the previous case. Without this the next one would count as a
    // later manager and remove itself, and the language would not be chosen again.
    Engine::Reset();
    Device::SetLanguageForTests(c.language);
    MakeFourCodeManager();
    EXPECT_EQ(TextManager::systemLanguage, c.systemLanguage);
    EXPECT_EQ(TextManager::GetText("C3"), c.text);
  }
}

TEST_F(TextManagerTest, ACodeWithoutATextComesBackUnchanged) {
  Device::SetLanguageForTests(Device::SystemLanguage::French);
  // The French table is one text short: code C2 has no French text.
  MakeManager({"C0", "C1", "C2"}, {"e0", "e1", "e2"}, {"f0", "f1"});
  EXPECT_EQ(TextManager::GetText("C1"), "f1");
  // C2 has index 2 but the French table ends at index 1. The lookup has to check the length of the
  // text table as well as find the code, and it does not fall back to English.
  EXPECT_EQ(TextManager::GetText("C2"), "C2");
  EXPECT_EQ(TextManager::GetText("MISSING"), "MISSING");
  EXPECT_EQ(TextManager::GetText("c1"), "c1");  // codes are case-sensitive
  EXPECT_EQ(TextManager::GetText(""), "");
}

TEST_F(TextManagerTest, TheFirstOfRepeatedCodesWins) {
  Device::SetLanguageForTests(Device::SystemLanguage::English);
  TextManager* manager = MakeManager({"A", "B", "A"}, {"first", "b", "second"}, {"1", "b", "2"});
  // ReturnText is given the table to read, so both languages can be checked whatever the device
  // language is. The search stops at index 0 and does not reach the second "A".
  EXPECT_EQ(manager->ReturnText(manager->engArray, "A"), "first");
  EXPECT_EQ(manager->ReturnText(manager->frArray, "A"), "1");
}

TEST_F(TextManagerTest, TheMicroSignBecomesALineBreakInBothTables) {
  Device::SetLanguageForTests(Device::SystemLanguage::English);
  // The marks stand at the start, in the middle and at the end of a text, and each one is
  // replaced.
  TextManager* manager = MakeManager({"L"}, {"oneµtwoµ"}, {"µundeux"});
  EXPECT_EQ(TextManager::GetText("L"), "one\ntwo\n");
  // The table that is not in use is converted too.
  EXPECT_EQ(manager->frArray[0], "\nundeux");
  EXPECT_EQ(TextManager::WithLineBreaks("no mark"), "no mark");
}

TEST_F(TextManagerTest, WithoutATextManagerTheCodeIsShown) {
  EXPECT_EQ(TextManager::GetText("LINE_GO"), "LINE_GO");
  EXPECT_TRUE(log.Contains("no text manager"));
}

TEST_F(TextManagerTest, ALaterManagerRemovesOnlyItselfAndTheFirstOutlivesSceneLoads) {
  Device::SetLanguageForTests(Device::SystemLanguage::English);
  // Gives the objects made below an ordinary scene to belong to, so that a later load can take
  // them away.
  Load("TextManagerTest_Empty");
  TextManager* first = MakeFourCodeManager();
  TextManager* second = MakeManager({"C3"}, {"other"}, {"autre"}, "SecondTexts");
  // The object and its component are followed separately, because a later manager removes its
  // component and leaves the object that carries it.
  Ref<GameObject> secondObject = second->gameObject();
  Ref<TextManager> secondRef = second;
  Step();
  EXPECT_EQ(TextManager::instance.get(), first);
  EXPECT_FALSE(secondRef);
  ASSERT_TRUE(secondObject);
  EXPECT_EQ(secondObject->GetComponent<TextManager>(), nullptr);

  SceneManager::LoadScene("TextManagerTest_Empty");
  // The steps let the requested scene change take place before anything is checked.
  Step(2);
  ASSERT_TRUE(TextManager::instance);
  // The first manager came through the load with its tables, although the empty scene makes none.
  EXPECT_EQ(TextManager::GetText("C3"), "e3");
  EXPECT_FALSE(secondObject);  // an ordinary object of the scene that was replaced
}

TEST_F(TextManagerTest, TheAdapterPutsTheTextIntoItsLabelWhenItStarts) {
  Device::SetLanguageForTests(Device::SystemLanguage::French);
  MakeFourCodeManager();
  GameObject* labelObject = GameObject::Create("Title");
  auto* label = labelObject->AddComponent<Text>();
  label->SetText("placeholder");
  GameObject* adapterTemplate = Templates::CreateEmpty("Adapter");
  // This adapter sits on a template without a label and is used further down to make a copy that
  // has no Text.
  adapterTemplate->AddComponent<TextAdapterScript>()->lineCode = "C2";
  // The code can be set after the component is added because the adapter reads it when it starts,
  // in the next step.
  labelObject->AddComponent<TextAdapterScript>()->lineCode = "C2";
  EXPECT_EQ(label->text(), "placeholder");  // not before it starts
  Step();
  EXPECT_EQ(label->text(), "f2");

  GameObject* bare = Instantiate(adapterTemplate);
  // The complaint is logged while the copy is being made, before any step.
  EXPECT_TRUE(log.Contains("No Text Component attached to " + bare->name()));
  Step();  // starting without a label changes nothing and does not fail
}

// The table file: texts per language, defaults for what is missing.
TEST(TextTableFile, ReadsEntriesAndSkipsWhatCannotBeUsed) {
  LogCapture capture;
  TextManager manager;
  const bool ok = TextTableFile::Read(R"({
    "texts": [
      {"code": "A", "en": "a", "fr": "à"},
      {"code": "B", "en": "b"},
      {"en": "no code"},
      {"code": "A", "en": "again", "fr": "encore"},
      {"code": "C", "en": "c", "fr": "ç"}
    ],
    "bannedArray": ["bad", "", 3, "Bad"]
  })",
                                      "test", manager);
  // Entries that have to be skipped or filled in are logged but do not make the read fail.
  EXPECT_TRUE(ok);
  // The entry without a code and the second "A" leave nothing behind, so the three arrays keep
  // equal lengths and matching indexes.
  EXPECT_EQ(manager.codeArray, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(manager.engArray, (std::vector<std::string>{"a", "b", "c"}));
  // B has no French text, so its code takes that place. A gap would shift C's text onto B.
  EXPECT_EQ(manager.frArray, (std::vector<std::string>{"à", "B", "ç"}));
  // The empty word and the number 3 are the two that are skipped. "bad" and "Bad" differ in case
  // and both stay.
  EXPECT_EQ(manager.bannedArray, (std::vector<std::string>{"bad", "Bad"}));
  EXPECT_TRUE(capture.Contains("the code 'B' has no \"fr\" text"));
  EXPECT_TRUE(capture.Contains("the code 'A' is listed twice"));
  EXPECT_TRUE(capture.Contains("without a code"));
  EXPECT_EQ(capture.Count("refused word is skipped"), 2u);
}

TEST(TextTableFile, AnUnusableFileLeavesTheTablesEmpty) {
  LogCapture capture;
  TextManager fromGarbage;
  // Text that cannot be parsed and a file that does not exist both return false, and neither
  // throws.
  EXPECT_FALSE(TextTableFile::Read("{ not json", "garbage", fromGarbage));
  TextManager fromNothing;
  EXPECT_FALSE(TextTableFile::Load("/nonexistent/texts.json", fromNothing));
  EXPECT_TRUE(fromGarbage.codeArray.empty());
  EXPECT_TRUE(fromNothing.codeArray.empty());
  EXPECT_TRUE(capture.Contains("not found"));
}

}  // namespace
