// The service's storage, the same tests on SQLite and on PostgreSQL: save copies, one-use
// score keys, best scores per zone and their ranking, and all of it surviving a restart.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "ServiceTestSupport.h"
#include "platform/Log.h"
#include "service/PostgresStorage.h"
#include "service/SqliteStorage.h"

namespace {
using namespace ServiceTestSupport;

// Each TEST_P runs once per storage kind. place_ is a file path for SQLite and a connection string
// for PostgreSQL, and it stays the same for the whole test, which lets Restart find the earlier
// data again.
class StorageTest : public ::testing::TestWithParam<std::string> {
protected:
  // place_ must be set before Make, which reads it. A failed assertion or a skip here keeps the
  // test body from running, but TearDown still runs, so it has to cope with an empty folder_ and a
  // null storage_.
  void SetUp() override {
    if (GetParam() == "sqlite") {
      folder_ = MakeFolder("service-storage");
      ASSERT_FALSE(folder_.empty());
      place_ = folder_ + "/service.sqlite";
    } else {
      std::string why;
      place_ = FreshPostgresDatabase(why);
      if (place_.empty()) SKIP_OR_FAIL_WITHOUT_POSTGRES(why);
    }
    storage_ = Make();
    ASSERT_TRUE(storage_->Open());
  }
  void TearDown() override {
    // The storage goes first, so that the SQLite file is closed before its folder is deleted. With
    // PostgreSQL folder_ is empty and there is nothing to remove.
    storage_.reset();
    if (!folder_.empty()) RemoveFolder(folder_);
  }
  std::unique_ptr<ServiceStorage> Make() const {
    if (GetParam() == "sqlite") return std::make_unique<SqliteStorage>(place_);
    return std::make_unique<PostgresStorage>(place_);
  }
  // The service stops and starts again on the same storage.
  void Restart() {
    // The old storage is destroyed before the new one is built. A plain assignment would build the
    // second while the first was still alive, and the two would overlap.
    storage_.reset();
    storage_ = Make();
    ASSERT_TRUE(storage_->Open());
  }
  static ScoreUpload Upload(int64_t score, int64_t distance, int ship = 0, const std::string& name = "65a98") {
    ScoreUpload u;
    u.score = score;
    u.distance = distance;
    u.ship = ship;
    u.nameCodes = name;
    for (int i = 0; i < 6; ++i) u.weapons[i] = i;
    return u;
  }
  std::string folder_, place_;
  std::unique_ptr<ServiceStorage> storage_;
};

TEST_P(StorageTest, SaveCopiesAreKeptPerDeviceAndSurviveARestart) {
  std::string save;
  // Starts as true to prove that the read sets it to false. The return value tells whether the
  // storage worked, and found whether the device has a save, so a device without one is still a
  // successful read.
  bool found = true;
  ASSERT_TRUE(storage_->ReadSaveString(Device(1), save, found));
  EXPECT_FALSE(found);
  EXPECT_TRUE(save.empty());
  ASSERT_TRUE(storage_->WriteSaveString(Device(1), "first", "", 10));
  // The second write for the same device replaces the first. Its name has a letter outside ASCII,
  // which both storages must accept.
  ASSERT_TRUE(storage_->WriteSaveString(Device(1), "second", "Zoé", 11));
  ASSERT_TRUE(storage_->WriteSaveString(Device(2), "other", "B", 12));
  Restart();
  ASSERT_TRUE(storage_->ReadSaveString(Device(1), save, found));
  EXPECT_TRUE(found);
  EXPECT_EQ(save, "second");
  ASSERT_TRUE(storage_->ReadSaveString(Device(2), save, found));
  EXPECT_EQ(save, "other");
}

TEST_P(StorageTest, AScoreKeyIsGoodForOneUseAndANewOneReplacesIt) {
  // The "x" shows that taking a key where none is stored succeeds and empties the string.
  std::string key = "x";
  int64_t issued = -1;
  ASSERT_TRUE(storage_->TakeScoreKey(Device(1), key, issued));
  EXPECT_EQ(key, "");
  ASSERT_TRUE(storage_->StoreScoreKey(Device(1), "old", 1));
  ASSERT_TRUE(storage_->StoreScoreKey(Device(1), "new", 2));
  ASSERT_TRUE(storage_->StoreScoreKey(Device(2), "theirs", 2));
  Restart();
  ASSERT_TRUE(storage_->TakeScoreKey(Device(1), key, issued));
  EXPECT_EQ(key, "new");
  EXPECT_EQ(issued, 2);
  // The take above used the key up. The replaced "old" must not come back here either.
  ASSERT_TRUE(storage_->TakeScoreKey(Device(1), key, issued));
  EXPECT_EQ(key, "");
  ASSERT_TRUE(storage_->TakeScoreKey(Device(2), key, issued));
  EXPECT_EQ(key, "theirs");
}

TEST_P(StorageTest, PruningRemovesOnlyTheKeysIssuedBeforeTheCut) {
  // Keys 1 to 6 are issued at 101 to 106. The cut at 104 removes 101, 102 and 103; the key issued
  // at exactly 104 stays, hence d < 4 below.
  for (int d = 1; d <= 6; ++d) ASSERT_TRUE(storage_->StoreScoreKey(Device(d), "k" + std::to_string(d), 100 + d));
  ASSERT_TRUE(storage_->PruneScoreKeys(104));
  std::string key;
  int64_t issued = 0;
  for (int d = 1; d <= 6; ++d) {
    ASSERT_TRUE(storage_->TakeScoreKey(Device(d), key, issued));
    EXPECT_EQ(key, d < 4 ? "" : "k" + std::to_string(d)) << d;
  }
}

TEST_P(StorageTest, IssuingAKeyPrunesTheKeysIssuedBeforeTheCutAndReplacesTheDevicesOwn) {
  for (int d = 1; d <= 4; ++d) ASSERT_TRUE(storage_->StoreScoreKey(Device(d), "k" + std::to_string(d), 100 + d));
  // The keys were issued at 101 to 104. The cut at 103 removes k1 and k2 and spares k3, issued at
  // exactly 103. k4 is newer than the cut but belongs to the device getting "fresh", so it is
  // replaced.
  ASSERT_TRUE(storage_->IssueScoreKey(Device(4), "fresh", 200, 103));
  std::string key;
  int64_t issued = 0;
  // Indexed by device number, so entry 0 is unused.
  const char* const kLeft[] = {"", "", "", "k3", "fresh"};
  for (int d = 1; d <= 4; ++d) {
    ASSERT_TRUE(storage_->TakeScoreKey(Device(d), key, issued));
    EXPECT_EQ(key, kLeft[d]) << d;
  }
  // Holds the value from the last pass, device 4, whose new key was issued at 200.
  EXPECT_EQ(issued, 200);
}

TEST_P(StorageTest, EachPlayerKeepsTheBestScoreAndDistancePerZone) {
  ASSERT_TRUE(storage_->SubmitScore(Device(1), 0, Upload(100, 50, 1), 1));
  ASSERT_TRUE(storage_->SubmitScore(Device(1), 0, Upload(80, 90, 2), 2));   // a longer run, a lower score
  ASSERT_TRUE(storage_->SubmitScore(Device(1), 0, Upload(120, 10, 3), 3));  // a better score, a shorter run
  ASSERT_TRUE(storage_->SubmitScore(Device(1), 3, Upload(5, 5, 4), 4));     // another board
  std::vector<BoardEntry> top;
  BoardEntry own;
  ASSERT_TRUE(storage_->ReadBoard(Device(1), 0, 10, top, own));
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].score, 120);
  // Best score and best distance are kept apart: 120 comes from the third run and 90 from the
  // second, so the row matches no single upload.
  EXPECT_EQ(top[0].distance, 90);
  EXPECT_EQ(top[0].ship, 3);  // the loadout of the best score
  EXPECT_EQ(own.rank, 1);
  ASSERT_TRUE(storage_->ReadBoard(Device(1), 3, 10, top, own));
  ASSERT_EQ(top.size(), 1u);
  EXPECT_EQ(top[0].score, 5);
}

TEST_P(StorageTest, BoardsRankByScoreThenDistanceThenWhoCameFirst) {
  // The expected order is device 2 with 500, device 3 with 300 and distance 20, then device 4
  // before device 1, which tie at 300 and 10 but arrived at 4 and 5. The last argument of
  // SubmitScore is that arrival time.
  ASSERT_TRUE(storage_->SubmitScore(Device(1), 1, Upload(300, 10), 5));
  ASSERT_TRUE(storage_->SubmitScore(Device(2), 1, Upload(500, 10), 5));
  ASSERT_TRUE(storage_->SubmitScore(Device(3), 1, Upload(300, 20), 5));
  ASSERT_TRUE(storage_->SubmitScore(Device(4), 1, Upload(300, 10), 4));  // ties with 1, came first
  ASSERT_TRUE(storage_->SubmitScore(Device(5), 2, Upload(999, 99), 1));  // another zone
  Restart();
  std::vector<BoardEntry> top;
  BoardEntry own;
  ASSERT_TRUE(storage_->ReadBoard(Device(1), 1, 3, top, own));
  ASSERT_EQ(top.size(), 3u);  // cut at the limit
  EXPECT_EQ(top[0].score, 500);
  EXPECT_EQ(top[1].distance, 20);
  EXPECT_EQ(top[2].score, 300);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(top[i].rank, i + 1);
  EXPECT_EQ(own.rank, 4);  // below the cut, still ranked
  EXPECT_EQ(own.score, 300);
  // own still holds rank 4 from the read above, so the call has to clear it for a device without a
  // score.
  ASSERT_TRUE(storage_->ReadBoard(Device(9), 1, 3, top, own));
  EXPECT_EQ(own.rank, 0);  // no score on this board
  EXPECT_EQ(own.score, 0);
}

// The parameter becomes the suffix of the test's name, where GoogleTest accepts only letters,
// digits and underscores. The fixture compares it with "sqlite" and treats any other value as
// PostgreSQL.
INSTANTIATE_TEST_SUITE_P(Storages, StorageTest, ::testing::Values("sqlite", "postgres"),
                         [](const ::testing::TestParamInfo<std::string>& info) { return info.param; });

// A restart of the database server breaks every pooled connection at once; each is made again
// within the request that finds it broken, so no request fails for it.
TEST(PostgresStorageTest, NoRequestFailsAfterTheServerRestarts) {
  std::string why;
  const std::string place = FreshPostgresDatabase(why);
  if (place.empty()) SKIP_OR_FAIL_WITHOUT_POSTGRES(why);
  PostgresStorage storage(place);
  ASSERT_TRUE(storage.Open());
  ScoreUpload upload;
  upload.score = 10;
  upload.nameCodes = "65";
  // More requests than connections, so that every connection has served one.
  for (int i = 0; i < 20; ++i) ASSERT_TRUE(storage.WriteSaveString(Device(i), "ab", "", i));
  ASSERT_TRUE(RestartPostgres(why)) << why;
  LogCapture log;
  for (int i = 0; i < 20; ++i) {
    std::string save, key;
    bool found = false;
    std::vector<BoardEntry> top;
    BoardEntry own;
    // Each kind of request runs five times, so reads and writes both meet broken connections.
    switch (i % 4) {
      case 0: EXPECT_TRUE(storage.ReadSaveString(Device(i), save, found)) << i; EXPECT_EQ(save, "ab"); break;
      case 1: EXPECT_TRUE(storage.StoreScoreKey(Device(i), "key", i)) << i; break;
      case 2: EXPECT_TRUE(storage.SubmitScore(Device(i), 0, upload, i)) << i; break;
      // Device 2 submitted its score one pass before the first of these reads. Devices 6, 10, 14
      // and 18 later tie with it at a later time, so its rank stays 1.
      case 3: EXPECT_TRUE(storage.ReadBoard(Device(2), 0, 10, top, own)) << i; EXPECT_EQ(own.rank, 1); break;
    }
  }
  std::vector<BoardEntry> top;
  BoardEntry own;
  ASSERT_TRUE(storage.ReadBoard(Device(2), 0, 50, top, own));
  // The scores come from devices 2, 6, 10, 14 and 18. The limit of 50 leaves room for surplus rows
  // to show.
  EXPECT_EQ(top.size(), 5u);  // each score once, none added twice by a retried request
}

TEST(SqliteStorageTest, TheFileIsInWalModeAndAnUnusableFileIsReported) {
  const std::string folder = MakeFolder("service-wal");
  {
    SqliteStorage storage(folder + "/s.sqlite");
    ASSERT_TRUE(storage.Open());
    ASSERT_TRUE(storage.WriteSaveString(Device(1), "ab", "", 1));
  }
  EXPECT_TRUE(std::filesystem::exists(folder + "/s.sqlite"));
  // A second service on the same file (the busy timeout lets both write).
  SqliteStorage a(folder + "/s.sqlite"), b(folder + "/s.sqlite");
  ASSERT_TRUE(a.Open());
  ASSERT_TRUE(b.Open());
  EXPECT_TRUE(a.WriteSaveString(Device(2), "cd", "", 2));
  EXPECT_TRUE(b.WriteSaveString(Device(3), "ef", "", 3));
  // Checked while a and b are still open, because SQLite normally deletes the -wal file when the
  // last connection closes.
  EXPECT_TRUE(std::filesystem::exists(folder + "/s.sqlite-wal"));
  // SQLite creates a missing file but not the folders above it.
  SqliteStorage missing(folder + "/no/such/folder/s.sqlite");
  EXPECT_FALSE(missing.Open());
  std::string save;
  bool found = false;
  // After a failed Open a read must report failure, not success with found set to false, which
  // would look like a device without a save.
  EXPECT_FALSE(missing.ReadSaveString(Device(1), save, found));
  RemoveFolder(folder);
}
}  // namespace
