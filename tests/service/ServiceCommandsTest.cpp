// The service's commands with good and hostile input: every command's reply, the score
// upload's key, decoding and checks, and a table of bad requests that each get a 4xx reply
// and change nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ServiceTestSupport.h"
#include "core/SaveScrambler.h"
#include "platform/Log.h"
#include "service/ServiceChecks.h"
#include "service/ServiceCommands.h"
#include "service/SqliteStorage.h"

#include <sqlite3.h>

namespace {
using namespace ServiceTestSupport;
using Pairs = std::vector<std::pair<std::string, std::string>>;
const std::string kGame = ServiceCommands::kGamePath;
const std::string kClock = ServiceCommands::kClockPath;

// Calls the command handler directly, without HTTP, over a real SQLite file in a folder made for
// each test. Requests therefore pass through the same checks and storage as in service, while time
// stands still unless a test advances it.
class ServiceCommandsTest : public ::testing::Test {
protected:
  void SetUp() override {
    folder_ = MakeFolder("service-commands");
    storage_ = std::make_unique<SqliteStorage>(folder_ + "/s.sqlite");
    ASSERT_TRUE(storage_->Open());
    // Key ages are counted from this fixed second, so the tests can stand exactly on the expiry
    // limit and one second past it.
    clock_.SetFixed(1'700'000'000);
    commands_ = std::make_unique<ServiceCommands>(*storage_, clock_, "7");
  }
  // Undoes SetUp in reverse: the commands were built on the storage, so they go first, then the
  // storage lets go of its file, and only then is the folder removed.
  void TearDown() override {
    commands_.reset();
    storage_.reset();
    RemoveFolder(folder_);
  }
  ServiceReply Do(const ServiceRequest& r) { return commands_->Handle(r); }
  // Asks for a score key as the game does; the reply's body is the key itself. Each call also
  // stores a key and prunes stale ones, so calling it changes what later uploads meet.
  std::string Key(const std::string& device) {
    ServiceReply reply = Do(Get(kGame, "fort_Boyard", {{"device_id", device}}));
    EXPECT_EQ(reply.status, 200);
    return reply.body;
  }
  // Scrambles the plain message with the key and sends it. Without a key argument it fetches a
  // fresh one first, so a refusal then concerns the message; tests of the keys themselves pass one
  // in.
  ServiceReply Upload(const std::string& device, const std::string& plain, const std::string& zone,
                      std::string key = "") {
    if (key.empty()) key = Key(device);
    return Do(Get(kGame, "data_Kelva_Vask_New",
                  {{"device_id", device}, {"fortboyard", SaveScrambler::Encode(plain, key)}, {"planet_id", zone}}));
  }
  std::string Board(const std::string& device, const std::string& zone) {
    return Do(Get(kGame, "read_Score_Kelva_Vask_New", {{"device_id", device}, {"planet_id", zone}})).body;
  }
  // Everything a client can see, to show that a refused request changed nothing.
  std::string Snapshot() {
    // Covers the boards of all five zones, 0 to 4, as device 1 sees them, and then its save.
    // Reading these uses up no score key, so it can be taken between a key request and its upload.
    std::string all;
    for (int zone = 0; zone < 5; ++zone) all += Board(Device(1), std::to_string(zone)) + "\n";
    all += Do(Post("read_SaveString", {{"deviceid", Device(1)}})).body;
    return all;
  }

  std::string folder_;
  std::unique_ptr<SqliteStorage> storage_;
  ServiceClock clock_;
  std::unique_ptr<ServiceCommands> commands_;
  // As a member it captures from before SetUp until the fixture is destroyed, and each test gets a
  // fixture of its own, so no lines carry over from another test.
  LogCapture log_;
};

TEST_F(ServiceCommandsTest, ClockVersionAndSaveCopies) {
  EXPECT_EQ(Do(Get(kClock, "get_ServerTime")).body, "1700000000");
  clock_.Advance(4000);
  EXPECT_EQ(Do(Get(kClock, "get_ServerTime")).body, "1700004000");
  EXPECT_EQ(Do(Get(kGame, "check_Current_Version")).body, "7");

  // A device without a save gets a 200 with an empty body, not an error; the storage failure test
  // at the end expects a 500 instead.
  ServiceReply none = Do(Post("read_SaveString", {{"deviceid", Device(1)}}));
  EXPECT_EQ(none.status, 200);
  EXPECT_EQ(none.body, "");
  ServiceReply written =
      Do(Post("write_SaveString", {{"deviceid", Device(1)}, {"savestring", "pkceEK-_."}, {"pseudo", ""}}));
  EXPECT_EQ(written.status, 200);  // a new player has no name yet
  EXPECT_EQ(Do(Post("read_SaveString", {{"deviceid", Device(1)}})).body, "pkceEK-_.");
  // The save just written for device 1 must not show up under another device.
  EXPECT_EQ(Do(Post("read_SaveString", {{"deviceid", Device(2)}})).body, "");
}

TEST_F(ServiceCommandsTest, AScoreUploadReachesTheBoardOfItsZoneWithoutAnyDeviceId) {
  // The ten fields are score, name codes, distance, six weapons and ship. The board gives them
  // back as ship, weapons, name codes, score, distance and rank, so this upload reads
  // "2|0|2|8|8|8|8|65a98|1234|560|2": ship 2, and rank 2 because 2000 beats 1234.
  ASSERT_EQ(Upload(Device(1), "1234|65a98|560|0|2|8|8|8|8|2", "1").status, 200);
  ASSERT_EQ(Upload(Device(2), "2000||10|1|1|1|1|1|1|0", "1").status, 200);  // a player without a name
  ASSERT_EQ(Upload(Device(3), "7|90|0|0|0|0|0|0|0|0", "4").status, 200);   // the daily board
  const std::string board = Board(Device(1), "1");
  // The requester's own entry first, then the board in rank order.
  EXPECT_EQ(board, "2|0|2|8|8|8|8|65a98|1234|560|2;0|1|1|1|1|1|1||2000|10|1;2|0|2|8|8|8|8|65a98|1234|560|2");
  // The first 22 characters are the whole placeholder entry (ship 0, six weapons of 8, no name,
  // zero score, distance and rank) plus the separator and the first character of the leader's
  // entry.
  EXPECT_EQ(Board(Device(9), "1").substr(0, 22), "0|8|8|8|8|8|8||0|0|0;0");  // no score: rank 0
  // Zone 4 has its own ranking: device 3 is alone there, so its entry comes twice, once as the
  // requester's own and once as the board.
  EXPECT_EQ(Board(Device(3), "4"), "0|0|0|0|0|0|0|90|7|0|1;0|0|0|0|0|0|0|90|7|0|1");
  for (int d = 1; d <= 3; ++d) EXPECT_EQ(board.find(Device(d)), std::string::npos);
}

TEST_F(ServiceCommandsTest, EachKeyIsGoodForOneUploadOfItsOwnDevice) {
  // Kept in a variable so that the same key can be sent a second time below.
  const std::string key = Key(Device(1));
  ASSERT_EQ(Upload(Device(1), "10|65|1|0|0|0|0|0|0|0", "0", key).status, 200);
  // The refused uploads below carry 99999, which would lead this board if one got through, so the
  // comparison at the end would show it.
  const std::string before = Snapshot();
  // Replayed: the key is used up.
  EXPECT_EQ(Upload(Device(1), "99999|65|1|0|0|0|0|0|0|0", "0", key).status, 403);
  // Another device's key: device 1 has none, device 2's is not device 1's.
  const std::string theirs = Key(Device(2));
  EXPECT_EQ(Upload(Device(1), "99999|65|1|0|0|0|0|0|0|0", "0", theirs).status, 403);
  // Now device 1 does hold a key, so the next upload can't be refused for lacking one; it has to
  // fail because its message was scrambled with a different key. Only a refusal is asked for, not
  // a particular status.
  Key(Device(1));
  EXPECT_GE(Upload(Device(1), "99999|65|1|0|0|0|0|0|0|0", "0", theirs).status, 400);
  EXPECT_EQ(Snapshot(), before);
}

// Keys asked for and never used don't pile up: each new key drops those older than an
// hour, which is also how long a key stays good; an upload within the hour goes through.
TEST_F(ServiceCommandsTest, UnusedScoreKeysArePrunedAndAStaleKeyIsRefused) {
  // Counts the rows over a second, read-only connection, since the storage interface is not used
  // for counting. The count stays -1 if opening, preparing or stepping fails, so a failed look
  // can't pass for an empty table.
  auto keysKept = [&] {
    sqlite3* db = nullptr;
    sqlite3_stmt* s = nullptr;
    int count = -1;
    if (sqlite3_open_v2((folder_ + "/s.sqlite").c_str(), &db, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK &&
        sqlite3_prepare_v2(db, "SELECT COUNT(*) FROM score_keys", -1, &s, nullptr) == SQLITE_OK &&
        sqlite3_step(s) == SQLITE_ROW)
      count = sqlite3_column_int(s, 0);
    // The statement is finalized before its connection is closed, as SQLite refuses to close one
    // with statements left. Both calls accept a null pointer, so they also serve when an earlier
    // step failed.
    sqlite3_finalize(s);
    sqlite3_close(db);
    return count;
  };
  // The clock stands still here, so all 101 keys have the same age and none is pruned while the
  // others are made.
  for (int d = 1; d <= 100; ++d) Key(Device(d));
  const std::string late = Key(Device(101));
  EXPECT_EQ(keysKept(), 101);
  // The limit is inclusive: a key whose age equals the lifetime is still accepted.
  clock_.Advance(ServiceCommands::kScoreKeyLifetime);  // an hour on: still good
  EXPECT_EQ(Upload(Device(101), "10|65|1|0|0|0|0|0|0|0", "0", late).status, 200);
  // The upload took one key away and left a hundred, now one second too old. Time passing removes
  // nothing by itself; the next key request does the pruning, which is why the count is read after
  // it.
  clock_.Advance(1);  // the other hundred are stale now
  const std::string fresh = Key(Device(1));
  EXPECT_EQ(keysKept(), 1);  // the new key alone
  EXPECT_EQ(Upload(Device(1), "10|65|1|0|0|0|0|0|0|0", "0", fresh).status, 200);
  const std::string stale = Key(Device(200));
  // No key is requested between here and the upload, so the stale row is still stored and the 403
  // comes from its age, not from its absence.
  clock_.Advance(ServiceCommands::kScoreKeyLifetime + 1);
  const std::string before = Snapshot();
  EXPECT_EQ(Upload(Device(200), "99|65|1|0|0|0|0|0|0|0", "0", stale).status, 403);
  EXPECT_EQ(Snapshot(), before);
  EXPECT_EQ(keysKept(), 0);  // used up all the same
}

TEST_F(ServiceCommandsTest, BadRequestsGetA4xxReplyAndChangeNothing) {
  // Gives device 1 a save and a score, so that a bad request which overwrote or dropped either
  // would change the snapshot.
  ASSERT_EQ(Do(Post("write_SaveString", {{"deviceid", Device(1)}, {"savestring", "pkce"}, {"pseudo", "A"}})).status,
            200);
  ASSERT_EQ(Upload(Device(1), "50|65|5|0|0|0|0|0|0|0", "0").status, 200);
  const std::string before = Snapshot();
  const std::string d = Device(1);
  const std::string huge(ServiceChecks::kMaxSaveString + 1, 'p');
  struct Case {
    const char* what;
    ServiceRequest request;
  };
  // These two only shorten the table. The second is tied to the game path, so the cases about
  // paths call Get themselves.
  auto post = [](const char* command, Pairs form) { return Post(command, std::move(form)); };
  auto get = [](const char* command, Pairs query) { return Get(kGame, command, std::move(query)); };
  // Built with a throwaway command, then emptied, which leaves a valid path and method with no
  // command parameter at all.
  ServiceRequest noCommand = Get(kGame, "x");
  noCommand.query.clear();
  // Get already adds the command, so the extra pair makes it appear twice. Even two equal values
  // must be refused.
  ServiceRequest twoCommands = Get(kGame, "fort_Boyard", {{"rquest", "fort_Boyard"}, {"device_id", d}});
  ServiceRequest putMethod = Get(kGame, "check_Current_Version");
  putMethod.method = "PUT";
  const Case cases[] = {
      {"no command", noCommand},
      {"two commands", twoCommands},
      {"unknown command", get("drop_Table", {})},
      {"unknown path", Get("/ws/Other.php/", "check_Current_Version")},
      {"clock command on the game path", Get(kGame, "get_ServerTime")},
      {"game command on the clock path", Get(kClock, "check_Current_Version")},
      {"method PUT", putMethod},
      {"read save by GET", get("read_SaveString", {{"deviceid", d}})},
      {"key by POST", post("fort_Boyard", {{"device_id", d}})},
      {"read save without device", post("read_SaveString", {})},
      {"device too short", post("read_SaveString", {{"deviceid", "abc"}})},
      {"device upper case", post("read_SaveString", {{"deviceid", "0000000000000000000000000000000A"}})},
      {"device with SQL", post("read_SaveString", {{"deviceid", "' OR '1'='1' --                 "}})},
      {"device twice", post("read_SaveString", {{"deviceid", d}, {"deviceid", Device(2)}})},
      {"write without name", post("write_SaveString", {{"deviceid", d}, {"savestring", "pkce"}})},
      {"write without save", post("write_SaveString", {{"deviceid", d}, {"pseudo", "A"}})},
      {"empty save", post("write_SaveString", {{"deviceid", d}, {"savestring", ""}, {"pseudo", "A"}})},
      {"huge save", post("write_SaveString", {{"deviceid", d}, {"savestring", huge}, {"pseudo", "A"}})},
      {"save with SQL", post("write_SaveString", {{"deviceid", d}, {"savestring", "x'); DROP TABLE players;--"},
                                                  {"pseudo", "A"}})},
      {"save with a space", post("write_SaveString", {{"deviceid", d}, {"savestring", "pk ce"}, {"pseudo", "A"}})},
      {"name too long", post("write_SaveString", {{"deviceid", d}, {"savestring", "pkce"},
                                                  {"pseudo", std::string(200, 'n')}})},
      {"name not UTF-8", post("write_SaveString", {{"deviceid", d}, {"savestring", "pkce"}, {"pseudo", "\xff\xfe"}})},
      {"name with a newline", post("write_SaveString", {{"deviceid", d}, {"savestring", "pkce"},
                                                        {"pseudo", "a\nFAKE LOG LINE"}})},
      {"key without device", get("fort_Boyard", {})},
      {"board without zone", get("read_Score_Kelva_Vask_New", {{"device_id", d}})},
      {"board of zone 5", get("read_Score_Kelva_Vask_New", {{"device_id", d}, {"planet_id", "5"}})},
      {"board of zone -1", get("read_Score_Kelva_Vask_New", {{"device_id", d}, {"planet_id", "-1"}})},
      {"board of zone text", get("read_Score_Kelva_Vask_New", {{"device_id", d}, {"planet_id", "one"}})},
      {"board of zone 1.0", get("read_Score_Kelva_Vask_New", {{"device_id", d}, {"planet_id", "1.0"}})},
      {"score without message", get("data_Kelva_Vask_New", {{"device_id", d}, {"planet_id", "0"}})},
      {"score of an unknown zone", get("data_Kelva_Vask_New", {{"device_id", d}, {"fortboyard", "pkce"},
                                                                {"planet_id", "99"}})},
      {"score message with a space", get("data_Kelva_Vask_New", {{"device_id", d}, {"fortboyard", "pk ce"},
                                                                  {"planet_id", "0"}})},
      {"huge score message", get("data_Kelva_Vask_New", {{"device_id", d}, {"fortboyard", std::string(5000, 'p')},
                                                          {"planet_id", "0"}})},
      {"score without a key", get("data_Kelva_Vask_New", {{"device_id", Device(7)}, {"fortboyard", "pkce"},
                                                           {"planet_id", "0"}})},
  };
  for (const Case& c : cases) {
    const ServiceReply reply = Do(c.request);
    // Both bounds matter: below 400 the request was accepted, and from 500 up the service would be
    // blaming itself for bad input.
    EXPECT_GE(reply.status, 400) << c.what;
    EXPECT_LT(reply.status, 500) << c.what;
    EXPECT_FALSE(reply.body.empty()) << c.what;
  }
  // Score messages that decode but don't check out, each with a fresh key.
  const char* badMessages[] = {
      "abc|65|1|0|0|0|0|0|0|0",          // score not a number
      "-5|65|1|0|0|0|0|0|0|0",           // negative score
      "99999999999|65|1|0|0|0|0|0|0|0",  // score beyond 32 bits
      "1|65|1|0|0|0|0|0|0",              // nine fields
      "1|65|1|0|0|0|0|0|0|0|0",          // eleven fields
      "1|65536|1|0|0|0|0|0|0|0",         // name code beyond 16 bits
      "1|65aa98|1|0|0|0|0|0|0|0",        // empty name code
      "1|65|1|9|0|0|0|0|0|0",            // weapon 9
      "1|65|1|0|0|0|0|0|0|-1",           // negative ship
      "1|65|1 |0|0|0|0|0|0|0",           // distance with a space
      "1;DROP TABLE scores|65|1|0|0|0|0|0|0|0",
  };
  // Upload fetches a new key for each message, so exactly 400 is expected: the key was good and
  // the message was not. Most entries are the valid "1|65|1|0|0|0|0|0|0|0" with one thing changed.
  for (const char* message : badMessages) EXPECT_EQ(Upload(d, message, "0").status, 400) << message;
  EXPECT_EQ(Snapshot(), before);
  // What players sent reaches the log only escaped.
  for (const LogLine& line : log_.Lines()) EXPECT_EQ(line.text.find('\n'), std::string::npos) << line.text;
}

// A storage whose every operation fails.
class BrokenStorage : public ServiceStorage {
public:
  bool Open() override { return true; }
  // False means the operation itself failed. A save that doesn't exist is reported through the
  // last argument, so the commands can tell the two apart.
  bool ReadSaveString(const std::string&, std::string&, bool&) override { return false; }
  bool WriteSaveString(const std::string&, const std::string&, const std::string&, int64_t) override { return false; }
  bool StoreScoreKey(const std::string&, const std::string&, int64_t) override { return false; }
  bool TakeScoreKey(const std::string&, std::string&, int64_t&) override { return false; }
  bool PruneScoreKeys(int64_t) override { return false; }
  bool SubmitScore(const std::string&, int, const ScoreUpload&, int64_t) override { return false; }
  bool ReadBoard(const std::string&, int, int, std::vector<BoardEntry>&, BoardEntry&) override { return false; }
};

TEST(ServiceCommandsStorageFailure, TheBoardSaysDatabaseErrorAndOtherCommandsFail) {
  BrokenStorage storage;
  // Left unfixed, because no reply checked here depends on the time.
  ServiceClock clock;
  ServiceCommands commands(storage, clock, "1");
  const ServiceReply board =
      commands.Handle(Get(kGame, "read_Score_Kelva_Vask_New", {{"device_id", Device(1)}, {"planet_id", "0"}}));
  // The board reports the failure as a fixed text in the body, so the text is checked here and not
  // the status.
  EXPECT_EQ(board.body, "DATABASE_CONNEXION_ERROR");
  // An empty 200 would look like a player who has no save yet.
  EXPECT_EQ(commands.Handle(Post("read_SaveString", {{"deviceid", Device(1)}})).status, 500);
  // The key could not be stored, so handing it out would give the player one that no upload could
  // use.
  EXPECT_EQ(commands.Handle(Get(kGame, "fort_Boyard", {{"device_id", Device(1)}})).status, 500);
}
}  // namespace
