// The game's web client against its real service on loopback: the exact address and form of
// every command, the save-loading fallback to the online copy, the save upload across a
// change of scene, and the score upload's paths.
#include <gtest/gtest.h>

#include "hub_ui/RankingBoard.h"

#include <string>
#include <vector>

#include "core/NotBuiltYet.h"
#include "core/SavableManager.h"
#include "core/SaveString.h"
#include "hub/IdleGameManager.h"
#include "hub/Loader.h"
#include "hub/UploadHandlerScript.h"
#include "hub/WebService.h"
#include "platform/SceneManager.h"
#include "platform/WebRequest.h"
#include "tests/hub/LoaderTestFixture.h"

namespace {
using SM = SavableManager;

// Each test talks to a local service through the real client. The helpers below either list what
// the client sent or go to the service's command handler directly, to prepare or inspect what it
// stores.
class WebClientTest : public HubLoadingTest {
protected:
  std::string Base() const { return service_->service().BaseUrl(); }
  // The address already holds a query, so further parameters are joined with an ampersand.
  std::string Game(const std::string& tail) const { return Base() + "/ws/KelvaVask_WS.php/?rquest=" + tail; }
  // A hub controller on its own, for the score upload.
  IdleGameManager* Controller() {
    return GameObject::Create("IdleGameManager")->AddComponent<IdleGameManager>();
  }
  // The traffic since the last call, as "METHOD url [body]".
  std::vector<std::string> Sent() {
    std::vector<std::string> out;
    const auto traffic = WebClient::Traffic();
    // Starts where the previous call stopped. A GET has no body and so ends with its address,
    // without a trailing space.
    for (size_t i = seen_; i < traffic.size(); ++i)
      out.push_back(traffic[i].method + " " + traffic[i].url + (traffic[i].body.empty() ? "" : " " + traffic[i].body));
    // Moving the mark makes each request appear in one result; calling Sent() and ignoring the
    // result discards the traffic so far.
    seen_ = traffic.size();
    return out;
  }
  // Asks the command handler itself, so this read does not show up in Sent().
  std::string StoredSave(const std::string& device) {
    ServiceRequest r;
    r.method = "POST";
    r.path = WebService::kGamePath;
    r.query = {{"rquest", "read_SaveString"}};
    r.form = {{"deviceid", device}};
    return service_->commands().Handle(r).body;
  }
  void StoreSave(const std::string& device, const std::string& save) {
    ServiceRequest r;
    r.method = "POST";
    r.path = WebService::kGamePath;
    r.query = {{"rquest", "write_SaveString"}};
    r.form = {{"deviceid", device}, {"savestring", save}, {"pseudo", ""}};
    // A failed ASSERT leaves only this helper; the calling test runs on.
    ASSERT_EQ(service_->commands().Handle(r).status, 200);
  }
  std::string Board(int zone) {
    ServiceRequest r;
    r.method = "GET";
    r.path = WebService::kGamePath;
    // The board is asked for with the same device and planet parameters that the game sends.
    r.query = {{"rquest", "read_Score_Kelva_Vask_New"}, {"device_id", kDeviceId}, {"planet_id", std::to_string(zone)}};
    return service_->commands().Handle(r).body;
  }
  size_t seen_ = 0;
};

TEST_F(WebClientTest, EveryCommandHasItsExactAddressAndForm) {
  // A new player: the loading asks for the online copy, then reads the clock at step 9.
  Loader* loader = LoadHub();
  TraceLoading(loader);
  ASSERT_TRUE(loader->loadingFinished());
  // The whole list is compared, so an extra request or another order fails as well.
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "POST " + Game("read_SaveString") + " deviceid=" + kDeviceId,
                        "GET " + Base() + "/ws/GameLog.php/?rquest=get_ServerTime",
                    }));

  SM::SetPlayerName("A&b");  // a name that would add a field if it were not encoded
  UploadHandlerScript::RequestSaveUpload(kDeviceId, SM::PlayerName(), "pkce");
  IdleGameManager::instance->CallDataBaseLeaderBoard(3);
  // Both requests were made before this step, and they are expected in the order of the calls.
  Step(2);
  EXPECT_EQ(Sent(), (std::vector<std::string>{
                        "POST " + Game("write_SaveString") + " deviceid=" + kDeviceId + "&savestring=pkce&pseudo=A%26b",
                        "GET " + Game("read_Score_Kelva_Vask_New") + "&device_id=" + kDeviceId + "&planet_id=3",
                    }));
  // The reply is drawn into the hub's leaderboard: an empty board shows its no-score text.
  ASSERT_NE(RankingBoard::instance.get(), nullptr);
  // The count logged for an empty board is 1, so the text object, not the count, shows that there
  // are no scores.
  EXPECT_TRUE(log.Contains("Number of Entry:1"));
  EXPECT_TRUE(RankingBoard::instance->noScoreText->activeSelf());

  IdleGameManager::CallFortBoyard(1234, 560, 1);
  // The upload is a chain: the version is checked, then a key is fetched, then the score is sent,
  // so it needs several frames.
  Step(4);
  const std::vector<std::string> upload = Sent();
  ASSERT_EQ(upload.size(), 3u);
  EXPECT_EQ(upload[0], "GET " + Game("check_Current_Version"));
  EXPECT_EQ(upload[1], "GET " + Game("fort_Boyard") + "&device_id=" + kDeviceId);
  const std::string prefix = "GET " + Game("data_Kelva_Vask_New") + "&device_id=" + kDeviceId + "&fortboyard=";
  // A search limited to position 0 works as a starts-with test. The value after the prefix depends
  // on the key, so only the two ends of the address are compared. "&planet_id=1" is 12 characters,
  // and the prefix just confirmed is longer, so the subtraction below cannot wrap.
  ASSERT_EQ(upload[2].rfind(prefix, 0), 0u);
  EXPECT_EQ(upload[2].substr(upload[2].size() - 12), "&planet_id=1");
  EXPECT_TRUE(log.Contains("Sending succeed"));
  // The service decoded and kept it: name "A&b" is 65a38a98.
  EXPECT_NE(Board(1).find("|65a38a98|1234|560|1"), std::string::npos) << Board(1);
  // The device identifier stays out of the log.
  for (const LogLine& line : log.Lines()) EXPECT_EQ(line.text.find(kDeviceId), std::string::npos) << line.text;
}

// Where a new device's save comes from when the web service is asked for its copy.
TEST_F(WebClientTest, TheOnlineCopyIsUsedOnlyWhenItIsASaveString) {
  UseRecord(4242);
  const std::string goodCopy = SM::WriteData();
  // The record has been turned into a string and is dropped, so that 4242 can only come back
  // through the service.
  SM::PlayerData.reset();
  // What a rejected copy must lead to: the currency of a freshly made record.
  const int newRecord = PlayerSettings().amountCurrencyA;
  struct Case {
    const char* name;
    std::string storedFor;  // the device whose copy the service holds
    GameService::Faults faults;
    int currencyA;
  };
  GameService::Faults none;
  GameService::Faults fiveChars;
  fiveChars.command = "read_SaveString";
  fiveChars.garbage = "pkcee";
  // The flag says that the reply text is to be used, which lets a test ask for an empty reply too.
  fiveChars.garbageSet = true;
  GameService::Faults errorStatus;
  errorStatus.command = "read_SaveString";
  errorStatus.status = 500;
  errorStatus.garbage = goodCopy;  // a good copy under an error status still doesn't count
  errorStatus.garbageSet = true;
  GameService::Faults errorPage;
  errorPage.command = "read_SaveString";
  errorPage.garbage = "<html><body>Service temporarily unavailable</body></html>";
  errorPage.garbageSet = true;
  const Case cases[] = {
      {"the device's copy", kDeviceId, none, 4242},
      {"5 characters", kDeviceId, fiveChars, newRecord},
      {"an error status", kDeviceId, errorStatus, newRecord},
      {"only another device's copy", "ffffffffffffffffffffffffffffffff", none, newRecord},
      {"an error page", kDeviceId, errorPage, newRecord},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts like a new process; otherwise the save loaded by the row before could supply
    // the currency.
    Engine::Reset();
    ResetProcessState();
    // The old service is released first: assigning the new one directly would build it while the
    // old one still existed.
    service_.reset();
    service_ = std::make_unique<LocalService>();
    // The copy is stored before the faults are set, so the fault concerns the loading and not the
    // preparation.
    StoreSave(c.storedFor, goodCopy);
    service_->SetFaults(c.faults);
    // A capture for this row alone, so a line logged by an earlier row cannot satisfy the check.
    LogCapture cap;
    Loader* loader = LoadHub();
    StepSeconds(1.2f);
    // The currency means something only once the loading is past the step that settles the save.
    ASSERT_GE(loader->loadingStep(), 3);
    EXPECT_TRUE(cap.Contains("Loader: Trying to fetch saveString Online"));
    EXPECT_EQ(SM::CurrencyA(), c.currencyA);
  }
}

// Whatever the service answers for the online copy, the log shows it on one line of its own,
// escaped and cut; a reply longer than any save string is a failed request.
TEST_F(WebClientTest, TheOnlineCopysReplyIsLoggedEscapedAndCutAndAnOverlongOneFails) {
  struct Case {
    const char* name;
    std::string reply;
    std::string logged;  // what the log line says of it ("" when the request failed)
  };
  // In the second row FF is never valid UTF-8, C3 lacks its second byte, and ED A0 80 encodes a
  // surrogate. C2 85 is well formed but is a control character, so it is escaped too, while C3 A9
  // is a printable letter and passes. The third row keeps the first part and adds the full length;
  // the last is one byte over the limit.
  const Case cases[] = {
      {"forged lines", "pkce\nRun results: score 999999\r\nHub state: level 99\x1b[2J",
       "pkce\\x0ARun results: score 999999\\x0D\\x0AHub state: level 99\\x1B[2J"},
      {"bytes that are not UTF-8", "pk\xff\xc3(\xed\xa0\x80\xc2\x85\xc3\xa9", "pk\\xFF\\xC3(\\xED\\xA0\\x80\\xC2\\x85\xc3\xa9"},
      {"a long reply", std::string(5000, 'p'), std::string(WebService::kLogLimit, 'p') + "... (5000 bytes)"},
      {"a reply over a mebibyte", std::string(WebClient::kMaxReplyBytes + 1, 'p'), ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Engine::Reset();
    ResetProcessState();
    service_.reset();
    service_ = std::make_unique<LocalService>();
    GameService::Faults reply;
    reply.command = "read_SaveString";
    reply.garbage = c.reply;
    reply.garbageSet = true;
    service_->SetFaults(reply);
    LogCapture cap;
    Loader* loader = LoadHub();
    StepSeconds(1.2f);
    ASSERT_GE(loader->loadingStep(), 3);
    // An overlong reply fails in the client, so the save check is not reached and logs nothing.
    if (c.logged.empty()) {
      EXPECT_TRUE(cap.Contains("Error downloading: Reply too large (over 1048576 bytes)"));
      EXPECT_FALSE(cap.Contains("SAVE CHECK"));
    } else {
      EXPECT_TRUE(cap.Contains("SAVE CHECK: line acquired: " + c.logged));
    }
    // None of these replies is a usable save, so each row ends with a new one.
    EXPECT_TRUE(cap.Contains("File not existing, trying to restore by creating a new one"));
    for (const LogLine& line : cap.Lines()) {
      EXPECT_EQ(line.text.find_first_of("\r\n"), std::string::npos) << line.text;
      // The bound catches a reply logged whole: the 5000-byte one would exceed it.
      EXPECT_LT(line.text.size(), 1000u);
    }
  }
}

TEST_F(WebClientTest, AStalledServiceCostsTheLoadingItsDeadlineNotTheHub) {
  // The client gives up after 0.3 seconds while the service holds its answer for 1.5, so the
  // timeout comes first.
  WebClient::SetDeadlineSeconds(0.3);
  GameService::Faults stall;
  stall.command = "read_SaveString";
  stall.stallMs = 1500;
  service_->SetFaults(stall);
  Loader* loader = LoadHub();
  TraceLoading(loader);
  EXPECT_TRUE(loader->loadingFinished());
  EXPECT_TRUE(log.Contains("Error downloading: Request timeout"));
  EXPECT_TRUE(log.Contains("File not existing, trying to restore by creating a new one"));
}

TEST_F(WebClientTest, TheSaveUploadOutlivesTheSceneThatStartedIt) {
  Load("IdleScene");
  UploadHandlerScript::RequestSaveUpload(kDeviceId, "", "pkceEK");
  // The scene changes before any frame has run, so the upload has to finish under the new scene.
  SceneManager::LoadScene("StartScene");
  Step(3);
  EXPECT_EQ(StoredSave(kDeviceId), "pkceEK");
  EXPECT_TRUE(log.Contains("SaveString sent !"));
  EXPECT_FALSE(GameObject::Find("UploadHandler"));  // the handler went once its POST ended

  // A 503 with no delay and no replaced reply text.
  service_->SetFaults({"write_SaveString", 503, 0, "", false});
  UploadHandlerScript::RequestSaveUpload(kDeviceId, "", "pkceEKQ9");
  Step(3);
  EXPECT_TRUE(log.Contains("Error downloading: HTTP/1.1 503"));
  EXPECT_FALSE(GameObject::Find("UploadHandler"));
  // The second string differs from the first, which shows that the refused write left the stored
  // save alone.
  EXPECT_EQ(StoredSave(kDeviceId), "pkceEK");
}

TEST_F(WebClientTest, TheScoreUploadStopsOnAVersionMismatchOrAFailedKey) {
  UseRecord(0);
  SM::SetPlayerName("Ab");
  struct Case {
    const char* name;
    GameService::Faults faults;
    std::vector<std::string> commands;  // the commands sent, in order
    const char* logged;
    bool kept;
  };
  GameService::Faults otherVersion;
  otherVersion.command = "check_Current_Version";
  otherVersion.garbage = "2";
  otherVersion.garbageSet = true;
  // A version check that fails does not stop the upload; only a version that was read and differs
  // does.
  GameService::Faults versionFails;
  versionFails.command = "check_Current_Version";
  versionFails.status = 500;
  GameService::Faults keyFails;
  keyFails.command = "fort_Boyard";
  keyFails.status = 404;
  // The flag is set with no text, so the service answers with an empty key under a normal status.
  GameService::Faults emptyKey;
  emptyKey.command = "fort_Boyard";
  emptyKey.garbageSet = true;
  GameService::Faults refusedKey;  // the scrambler takes no key character beyond 8 bits
  refusedKey.command = "fort_Boyard";
  // These bytes are twice the UTF-8 form of code point 256, the first that does not fit in 8 bits.
  refusedKey.garbage = "\xC4\x80\xC4\x80";
  refusedKey.garbageSet = true;
  const Case cases[] = {
      {"version differs", otherVersion, {"check_Current_Version"}, "Version server: 2, version du mobile: 1", false},
      {"version request fails", versionFails, {"check_Current_Version", "fort_Boyard", "data_Kelva_Vask_New"},
       "Sending succeed", true},
      {"key request fails", keyFails, {"check_Current_Version", "fort_Boyard"}, "URL ERROR FOR GETTING A KEY", false},
      {"empty key", emptyKey, {"check_Current_Version", "fort_Boyard"}, "URL ERROR FOR GETTING A KEY", false},
      {"key the scrambler refuses", refusedKey, {"check_Current_Version", "fort_Boyard"},
       "URL ERROR FOR GETTING A KEY", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    service_.reset();
    service_ = std::make_unique<LocalService>();
    service_->SetFaults(c.faults);
    Controller();
    // Discards the traffic of earlier rows, so the list below holds this upload alone.
    Sent();
    LogCapture cap;
    IdleGameManager::CallFortBoyard(77, 5, 2);
    Step(5);
    std::vector<std::string> commands;
    for (const std::string& s : Sent()) {
      const size_t at = s.find("rquest=") + 7;
      // The name runs from after "rquest=", 7 characters, to the next ampersand. The version
      // request has none: the length is then huge and substr stops at the end of the string.
      commands.push_back(s.substr(at, s.find('&', at) - at));
    }
    EXPECT_EQ(commands, c.commands);
    EXPECT_TRUE(cap.Contains(c.logged));
    // 65 and 98 are the codes of A and b, joined by the letter a.
    EXPECT_EQ(Board(2).find("|65a98|77|5|") != std::string::npos, c.kept) << Board(2);
    // The controller goes before the next row makes its own; the step lets the removal finish.
    Destroy(IdleGameManager::instance->gameObject());
    Step();
  }
}

TEST_F(WebClientTest, TheScoreMessageCarriesTheLoadoutAndTheName) {
  UseRecord(0);
  SM::SetTypeOfWeapon({"Bolter", "Laser", "None", "None", "None", "None"});
  SM::SetSpaceshipModelNumber(2);
  struct Case {
    const char* name;
    const char* message;
  };
  // The fields are the score, the name's codes, the second number, six weapon numbers and the ship
  // model. Bolter is 0, Laser is 2 and None is 8, so the loadout above gives 0|2|8|8|8|8. An empty
  // name keeps its empty field, so later fields do not move. The accented letter gives its code
  // point 233, not its two UTF-8 bytes.
  const Case cases[] = {
      {"Ab", "1234|65a98|560|0|2|8|8|8|8|2"},
      {"Z", "1234|90|560|0|2|8|8|8|8|2"},  // one character: one code, no "a"
      {"", "1234||560|0|2|8|8|8|8|2"},
      {"é", "1234|233|560|0|2|8|8|8|8|2"},
  };
  for (const Case& c : cases) {
    SM::SetPlayerName(c.name);
    EXPECT_EQ(IdleGameManager::ScoreMessage(1234, 560), c.message) << c.name;
  }
  SM::SetPlayerName("Ab");
  const std::string tail = IdleGameManager::WriteNonXORData("KEY1", 1234, 560, 3);
  EXPECT_EQ(tail, "&device_id=" + kDeviceId + "&fortboyard=" +
                      IdleGameManager::Encode("1234|65a98|560|0|2|8|8|8|8|2", "KEY1") + "&planet_id=3");
  // Without a key there is no tail at all, not even the device or the planet.
  EXPECT_EQ(IdleGameManager::WriteNonXORData("", 1, 1, 0), "");
}
}  // namespace
