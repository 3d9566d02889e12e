// The web service's storage in one SQLite file: WAL mode with a busy timeout so that several
// clients (and a second service on the same file) write at once; every statement prepared;
// writes arriving together committed together (CombinedWrites); the log copied back into the
// file off the requests' path.
#pragma once
#include <mutex>
#include <string>

#include "service/CombinedWrites.h"
#include "service/ServiceStorage.h"
#include "service/SqliteCheckpointer.h"

struct sqlite3;
struct sqlite3_stmt;

class SqliteStorage : public ServiceStorage {
public:
  explicit SqliteStorage(std::string path);
  ~SqliteStorage() override;

  bool Open() override;
  bool ReadSaveString(const std::string& device, std::string& saveString, bool& found) override;
  bool WriteSaveString(const std::string& device, const std::string& saveString, const std::string& pseudo,
                       int64_t now) override;
  bool StoreScoreKey(const std::string& device, const std::string& key, int64_t now) override;
  bool TakeScoreKey(const std::string& device, std::string& key, int64_t& issued) override;
  bool PruneScoreKeys(int64_t issuedBefore) override;
  bool IssueScoreKey(const std::string& device, const std::string& key, int64_t now, int64_t issuedBefore) override;
  bool SubmitScore(const std::string& device, int zone, const ScoreUpload& upload, int64_t now) override;
  bool ReadBoard(const std::string& device, int zone, int limit, std::vector<BoardEntry>& top,
                 BoardEntry& own) override;

  // The schema version this build writes.
  static constexpr int kSchemaVersion = 1;

  const SqliteCheckpointer& checkpointer() const { return checkpointer_; }
  const CombinedWrites& writes() const { return writes_; }

private:
  enum Statement {
    kReadSave,
    kWriteSave,
    kStoreKey,
    kReadKey,
    kDeleteKey,
    kPruneKeys,
    kReadScore,
    kInsertScore,
    kUpdateBest,
    kUpdateDistance,
    kTop,
    kRankOf,
    kBeginWrite,
    kBeginRead,
    kCommit,
    kRollback,
    kStatementCount
  };
  bool Exec(const char* sql);
  sqlite3_stmt* Prepared(Statement s);
  bool Step(Statement s);  // runs a statement without results
  bool End(bool commit);   // commits, or rolls back (also when the commit fails)
  bool Prune(int64_t issuedBefore);                                      // inside a write
  bool Store(const std::string& device, const std::string& key, int64_t now);  // inside a write
  void RunBatch(const std::vector<const CombinedWrites::Operation*>& batch, std::vector<char>& results);
  bool Fail(const char* what);

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* statements_[kStatementCount] = {};
  std::mutex mutex_;  // one connection, one statement at a time
  SqliteCheckpointer checkpointer_;
  CombinedWrites writes_;
};
