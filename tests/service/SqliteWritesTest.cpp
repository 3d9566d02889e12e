// Writes to the SQLite storage from many threads at once: each caller learns its own write's
// result, writes that arrive together share a commit without a failed one taking the others
// with it, the log is copied back into the file off the writers' path, and nothing is lost.
#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "ServiceTestSupport.h"
#include "service/CombinedWrites.h"
#include "service/SqliteStorage.h"

namespace {
using namespace ServiceTestSupport;
using Clock = std::chrono::steady_clock;

TEST(CombinedWritesTest, CallersQueuedBehindABatchShareTheNextAndEachGetsItsOwnResult) {
  constexpr int kCallers = 12;
  std::atomic<int> arrived{0};
  std::vector<size_t> batchSizes;
  CombinedWrites writes([&](const std::vector<const CombinedWrites::Operation*>& batch, std::vector<char>& results) {
    batchSizes.push_back(batch.size());
    // The first batch lasts until every other caller is waiting behind it.
    if (batchSizes.size() == 1)
      while (arrived.load() < kCallers) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    for (size_t i = 0; i < batch.size(); ++i) results[i] = (*batch[i])();
  });
  std::vector<int> got(kCallers, -1);
  std::vector<std::thread> callers;
  for (int c = 0; c < kCallers; ++c)
    callers.emplace_back([&, c] {
      ++arrived;
      got[c] = writes.Run([c] { return c % 3 != 0; });  // every third one fails
    });
  for (std::thread& t : callers) t.join();
  for (int c = 0; c < kCallers; ++c) EXPECT_EQ(got[c], c % 3 != 0 ? 1 : 0) << "caller " << c;
  EXPECT_EQ(writes.operations(), kCallers);
  EXPECT_LT(writes.batches(), kCallers / 2);  // the callers waited together, not one by one
  ASSERT_FALSE(batchSizes.empty());
  EXPECT_EQ(batchSizes.front(), 1u);
}

// A second connection to the file, as another service would have.
struct OtherConnection {
  sqlite3* db = nullptr;
  explicit OtherConnection(const std::string& path) {
    sqlite3_open(path.c_str(), &db);
    sqlite3_busy_timeout(db, 5000);
  }
  ~OtherConnection() { sqlite3_close(db); }
  bool Exec(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr) == SQLITE_OK; }
};

TEST(SqliteWritesTest, AWriteThatFailsInASharedCommitTakesNoOtherWithItAndLeavesNothing) {
  const std::string folder = MakeFolder("service-writes");
  const std::string path = folder + "/s.sqlite";
  {
    SqliteStorage storage(path);
    ASSERT_TRUE(storage.Open());
    OtherConnection other(path);
    // Saves under the name "refused" fail (as a full disk or a broken file would).
    ASSERT_TRUE(other.Exec("CREATE TRIGGER refuse BEFORE INSERT ON players WHEN NEW.pseudo = 'refused' "
                           "BEGIN SELECT RAISE(ABORT, 'refused'); END;"));
    // The other connection holds the file, so the writers queue up behind the first.
    ASSERT_TRUE(other.Exec("BEGIN IMMEDIATE;"));
    constexpr int kWriters = 10;
    std::vector<int> ok(kWriters, -1);
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
      writers.emplace_back([&, w] {
        ok[w] = storage.WriteSaveString(Device(w), "pk" + std::to_string(w), w % 4 == 1 ? "refused" : "Ann", w);
      });
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    ASSERT_TRUE(other.Exec("COMMIT;"));
    for (std::thread& t : writers) t.join();
    EXPECT_LT(storage.writes().batches(), kWriters);
    for (int w = 0; w < kWriters; ++w) {
      const bool refused = w % 4 == 1;
      EXPECT_EQ(ok[w], refused ? 0 : 1) << "writer " << w;
      std::string save;
      bool found = true;
      ASSERT_TRUE(storage.ReadSaveString(Device(w), save, found));
      EXPECT_EQ(found, !refused) << "writer " << w;
      EXPECT_EQ(save, refused ? "" : "pk" + std::to_string(w));
    }
  }
  RemoveFolder(folder);
}

TEST(SqliteWritesTest, ManyWritersAtOnceLoseNothingAndTheLogIsCopiedBackWhileTheyWrite) {
  const std::string folder = MakeFolder("service-writes");
  const std::string path = folder + "/s.sqlite";
  constexpr int kWriters = 8, kEach = 150;
  // Each save fills most of a page, so the writes lengthen the log past the copier's wake.
  const std::string padding(3000, '.');
  {
    SqliteStorage storage(path);
    ASSERT_TRUE(storage.Open());
    std::atomic<int> failed{0};
    std::vector<std::thread> writers;
    for (int w = 0; w < kWriters; ++w)
      writers.emplace_back([&, w] {
        for (int n = 0; n < kEach; ++n) {
          if (!storage.WriteSaveString(Device(w * 1000 + n), "pk" + std::to_string(n) + padding, "Ann", n)) ++failed;
          ScoreUpload upload;
          upload.score = n;
          upload.nameCodes = "65";
          if (!storage.SubmitScore(Device(w), n % 5, upload, n)) ++failed;
        }
      });
    for (std::thread& t : writers) t.join();
    EXPECT_EQ(failed.load(), 0);
    // The copies reach the file itself while the storage is open: most of the saves are in it
    // (the last thousand pages of the log may wait for the next writes).
    const auto inTheFile = [&] {
      return std::filesystem::file_size(path) >= static_cast<uintmax_t>(kWriters * kEach) * padding.size() / 2;
    };
    const auto until = Clock::now() + std::chrono::seconds(20);
    while (!inTheFile() && Clock::now() < until) std::this_thread::sleep_for(std::chrono::milliseconds(10));
    EXPECT_TRUE(inTheFile()) << std::filesystem::file_size(path) << " bytes";
    EXPECT_GT(storage.checkpointer().copies(), 0);
  }
  SqliteStorage reopened(path);
  ASSERT_TRUE(reopened.Open());
  for (int w = 0; w < kWriters; ++w) {
    for (int n = 0; n < kEach; n += 7) {
      std::string save;
      bool found = false;
      ASSERT_TRUE(reopened.ReadSaveString(Device(w * 1000 + n), save, found));
      EXPECT_EQ(save, "pk" + std::to_string(n) + padding) << w << " " << n;
    }
  }
  for (int zone = 0; zone < 5; ++zone) {
    std::vector<BoardEntry> top;
    BoardEntry own;
    ASSERT_TRUE(reopened.ReadBoard(Device(0), zone, 50, top, own));
    // Each writer's best on the zone is its last score there.
    EXPECT_EQ(top.size(), static_cast<size_t>(kWriters));
    EXPECT_EQ(own.score, kEach - 5 + zone);
  }
  RemoveFolder(folder);
}
}  // namespace
