/*
 * Keeps players' saves, score keys and per-zone scores in SQLite through one connection and a
 * fixed set of prepared statements. Open creates the tables, checks the schema version and
 * prepares the statements, so it comes before every other storage call. A write wraps its
 * statements in an operation for `writes_`, whose callback RunBatch runs a whole batch inside one
 * transaction. The two reads bypass that path and lock `mutex_` themselves. Since RunBatch holds
 * the same mutex while operations run, an operation must not call a method that locks it.
 */
#include "service/SqliteStorage.h"

#include <sqlite3.h>

#include "platform/Log.h"

namespace {
// Indexed by SqliteStorage::Statement, so the order must match that enum. kInsertScore and
// kUpdateBest number their parameters alike because BindUpload fills both. kRankOf counts the rows
// that kTop's ordering puts ahead and adds one: of scores 900, 700 and 700 in a zone, the 700 with
// the longer distance ranks 2 and the other 3. A change to one ordering has to be made in the
// other, or a player's own rank disagrees with the board.
const char* const kSql[] = {
    /* kReadSave */ "SELECT save_string FROM players WHERE device_id = ?1",
    /* kWriteSave */
    "INSERT INTO players (device_id, save_string, pseudo, updated) VALUES (?1, ?2, ?3, ?4) "
    "ON CONFLICT (device_id) DO UPDATE SET save_string = excluded.save_string, pseudo = excluded.pseudo, "
    "updated = excluded.updated",
    /* kStoreKey */
    "INSERT INTO score_keys (device_id, score_key, issued) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (device_id) DO UPDATE SET score_key = excluded.score_key, issued = excluded.issued",
    /* kReadKey */ "SELECT score_key, issued FROM score_keys WHERE device_id = ?1",
    /* kDeleteKey */ "DELETE FROM score_keys WHERE device_id = ?1",
    /* kPruneKeys */ "DELETE FROM score_keys WHERE issued < ?1",
    /* kReadScore */ "SELECT score, distance FROM scores WHERE device_id = ?1 AND zone = ?2",
    /* kInsertScore */
    "INSERT INTO scores (device_id, zone, score, distance, name_codes, ship, w0, w1, w2, w3, w4, w5, updated) "
    "VALUES (?1, ?2, ?3, ?4, ?5, ?6, ?7, ?8, ?9, ?10, ?11, ?12, ?13)",
    /* kUpdateBest */
    "UPDATE scores SET score = ?3, distance = MAX(distance, ?4), name_codes = ?5, ship = ?6, w0 = ?7, w1 = ?8, "
    "w2 = ?9, w3 = ?10, w4 = ?11, w5 = ?12, updated = ?13 WHERE device_id = ?1 AND zone = ?2",
    /* kUpdateDistance */ "UPDATE scores SET distance = ?3 WHERE device_id = ?1 AND zone = ?2",
    /* kTop */
    "SELECT device_id, ship, w0, w1, w2, w3, w4, w5, name_codes, score, distance FROM scores WHERE zone = ?1 "
    "ORDER BY score DESC, distance DESC, updated ASC, device_id ASC LIMIT ?2",
    /* kRankOf */
    "SELECT s.ship, s.w0, s.w1, s.w2, s.w3, s.w4, s.w5, s.name_codes, s.score, s.distance, "
    "(SELECT COUNT(*) FROM scores o WHERE o.zone = s.zone AND (o.score > s.score OR (o.score = s.score AND "
    "(o.distance > s.distance OR (o.distance = s.distance AND (o.updated < s.updated OR (o.updated = s.updated "
    "AND o.device_id < s.device_id))))))) + 1 FROM scores s WHERE s.device_id = ?1 AND s.zone = ?2",
    /* kBeginWrite */ "BEGIN IMMEDIATE",
    /* kBeginRead */ "BEGIN",
    /* kCommit */ "COMMIT",
    /* kRollback */ "ROLLBACK",
};
// Catches an entry added or dropped here, but not two entries swapped.
static_assert(sizeof(kSql) / sizeof(kSql[0]) == 16);

// Run at each opening, hence IF NOT EXISTS throughout. The primary keys allow one save and one key
// per device and one score per device and zone; the upserts' ON CONFLICT depends on them.
// scores_by_rank lists its columns in kTop's order, so a board can be read from the index without
// sorting a zone.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS schema_info (version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS players (device_id TEXT PRIMARY KEY, save_string TEXT NOT NULL, "
    "  pseudo TEXT NOT NULL, updated INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS score_keys (device_id TEXT PRIMARY KEY, score_key TEXT NOT NULL, "
    "  issued INTEGER NOT NULL);"
    "CREATE INDEX IF NOT EXISTS score_keys_by_age ON score_keys (issued);"
    "CREATE TABLE IF NOT EXISTS scores (device_id TEXT NOT NULL, zone INTEGER NOT NULL, score INTEGER NOT NULL, "
    "  distance INTEGER NOT NULL, name_codes TEXT NOT NULL, ship INTEGER NOT NULL, w0 INTEGER NOT NULL, "
    "  w1 INTEGER NOT NULL, w2 INTEGER NOT NULL, w3 INTEGER NOT NULL, w4 INTEGER NOT NULL, w5 INTEGER NOT NULL, "
    "  updated INTEGER NOT NULL, PRIMARY KEY (device_id, zone));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (zone, score DESC, distance DESC, updated, device_id);";

// Resets a statement when the call using it ends, whatever the path.
struct Using {
  // May be null, when Prepared had no database.
  sqlite3_stmt* s;
  explicit Using(sqlite3_stmt* statement) : s(statement) {}
  // A SELECT left standing on its row would keep its read open, and bindings survive a reset, so
  // old values would otherwise stay for the next use.
  ~Using() {
    if (s) {
      sqlite3_reset(s);
      sqlite3_clear_bindings(s);
    }
  }
};

// SQLITE_TRANSIENT has SQLite take its own copy, so `text` need not outlive the call. Parameters
// count from 1, while result columns count from 0.
void BindText(sqlite3_stmt* s, int i, const std::string& text) {
  sqlite3_bind_text(s, i, text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}
// SQLite's pointer lasts only until the statement moves on or is reset, hence the copy. NULL reads
// as an empty string.
std::string ColumnText(sqlite3_stmt* s, int i) {
  const unsigned char* text = sqlite3_column_text(s, i);
  return text ? std::string(reinterpret_cast<const char*>(text), static_cast<size_t>(sqlite3_column_bytes(s, i)))
              : std::string();
}
// Fills parameters 1 to 13, the six weapons taking 7 to 12.
void BindUpload(sqlite3_stmt* s, const std::string& device, int zone, const ScoreUpload& u, int64_t now) {
  BindText(s, 1, device);
  sqlite3_bind_int(s, 2, zone);
  sqlite3_bind_int64(s, 3, u.score);
  sqlite3_bind_int64(s, 4, u.distance);
  BindText(s, 5, u.nameCodes);
  sqlite3_bind_int(s, 6, u.ship);
  for (int i = 0; i < 6; ++i) sqlite3_bind_int(s, 7 + i, u.weapons[i]);
  sqlite3_bind_int64(s, 13, now);
}
// Reads ten columns from `first` on: kTop passes 1 to skip device_id, which puts the weapons in
// columns 2 to 7 and the distance in 10; kRankOf passes 0. The rank is left to the caller.
BoardEntry ReadEntry(sqlite3_stmt* s, int first) {
  BoardEntry e;
  e.ship = sqlite3_column_int(s, first);
  for (int i = 0; i < 6; ++i) e.weapons[i] = sqlite3_column_int(s, first + 1 + i);
  e.nameCodes = ColumnText(s, first + 7);
  e.score = sqlite3_column_int64(s, first + 8);
  e.distance = sqlite3_column_int64(s, first + 9);
  return e;
}
}  // namespace

// Opens nothing yet. `checkpointer_` copies `path_`, which is declared earlier in the class and
// therefore already set.
SqliteStorage::SqliteStorage(std::string path)
    : path_(std::move(path)),
      checkpointer_(path_),
      writes_([this](const std::vector<const CombinedWrites::Operation*>& batch, std::vector<char>& results) {
        RunBatch(batch, results);
      }) {}

// The order matters: the checkpointer was started on `db_`, so it stops first, and sqlite3_close
// refuses a connection that still has unfinalized statements.
SqliteStorage::~SqliteStorage() {
  checkpointer_.Stop();
  for (sqlite3_stmt*& s : statements_) {
    sqlite3_finalize(s);
    s = nullptr;
  }
  if (db_) sqlite3_close(db_);
}

// Returns false so that callers can write `|| Fail(...)`. The message is that of the connection's
// latest call, so nothing else may use SQLite in between.
bool SqliteStorage::Fail(const char* what) {
  Log::Error("service storage: ", what, " failed: ", db_ ? sqlite3_errmsg(db_) : "no database");
  return false;
}

bool SqliteStorage::Exec(const char* sql) {
  char* error = nullptr;
  if (sqlite3_exec(db_, sql, nullptr, nullptr, &error) == SQLITE_OK) return true;
  Log::Error("service storage: ", error ? error : "statement failed");
  sqlite3_free(error);
  return false;
}

bool SqliteStorage::Open() {
  std::lock_guard lock(mutex_);
  if (db_) return true;
  // `mutex_` keeps the connection to one thread at a time: SQLite's own locking is not needed.
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE | SQLITE_OPEN_NOMUTEX,
                      nullptr) != SQLITE_OK) {
    // Logged before the close, because the message is read from the handle.
    Fail("opening the database");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // Set before the first statement that may need a lock: another connection's lock is then waited
  // for up to five seconds.
  sqlite3_busy_timeout(db_, 5000);
  // With NORMAL in WAL mode a commit does not flush the log to disk; a power cut can lose the
  // latest commits but does not corrupt the database.
  if (!Exec("PRAGMA journal_mode=WAL; PRAGMA synchronous=NORMAL;")) return false;
  // Takes the write lock at once, so two services opening the same new file set it up one after
  // the other.
  if (!Exec("BEGIN IMMEDIATE;")) return false;
  bool ok = Exec(kSchema);
  if (ok) {
    // An empty schema_info is a new database (or one from before the version was kept).
    sqlite3_stmt* s = nullptr;
    // MAX over an empty table still gives one row, holding NULL, which reads as 0 and so counts as
    // older than version 1.
    int version = 0;
    ok = sqlite3_prepare_v2(db_, "SELECT MAX(version) FROM schema_info", -1, &s, nullptr) == SQLITE_OK;
    if (ok && sqlite3_step(s) == SQLITE_ROW) version = sqlite3_column_int(s, 0);
    sqlite3_finalize(s);
    if (ok && version < kSchemaVersion)
      ok = Exec("DELETE FROM schema_info; INSERT INTO schema_info (version) VALUES (1);");
    if (ok && version > kSchemaVersion) {
      Log::Error("service storage: the database's schema ", version, " is newer than this service's ",
                 kSchemaVersion);
      ok = false;
    }
  }
  if (!Exec(ok ? "COMMIT;" : "ROLLBACK;")) ok = false;
  if (!ok) return false;
  // Comes after the commit because preparing a statement needs its tables to exist.
  for (int i = 0; i < kStatementCount; ++i)
    if (sqlite3_prepare_v3(db_, kSql[i], -1, SQLITE_PREPARE_PERSISTENT, &statements_[i], nullptr) != SQLITE_OK)
      return Fail("preparing a statement");
  // The result is not needed: storage works without the thread.
  checkpointer_.Start(db_);
  return true;
}

sqlite3_stmt* SqliteStorage::Prepared(Statement s) { return db_ ? statements_[s] : nullptr; }

// A row counts as a failure here, since only SQLITE_DONE passes.
bool SqliteStorage::Step(Statement statement) {
  Using s(Prepared(statement));
  return s.s && (sqlite3_step(s.s) == SQLITE_DONE || Fail(kSql[statement]));
}

// True only for a completed commit, so End(false) returns false even when the rollback succeeds.
// Some errors make SQLite roll back by itself; the autocommit test avoids a second ROLLBACK, which
// would fail.
bool SqliteStorage::End(bool commit) {
  if (commit && Step(kCommit)) return true;
  // A failed commit leaves the transaction open: it is rolled back, so the next one starts clean.
  if (sqlite3_get_autocommit(db_) == 0) Step(kRollback);
  return false;
}

// `found` tells a missing save from an empty one: without a row the call succeeds and leaves it
// false.
bool SqliteStorage::ReadSaveString(const std::string& device, std::string& saveString, bool& found) {
  std::lock_guard lock(mutex_);
  saveString.clear();
  found = false;
  Using s(Prepared(kReadSave));
  if (!s.s) return false;
  BindText(s.s, 1, device);
  const int rc = sqlite3_step(s.s);
  if (rc == SQLITE_ROW) {
    saveString = ColumnText(s.s, 0);
    found = true;
    return true;
  }
  return rc == SQLITE_DONE || Fail("reading a save");
}

// `results` must arrive with one element per operation. If the second of three fails, all three
// are rolled back, then the first and third are committed on their own and only the second reports
// failure. Operations must therefore bear being run twice.
void SqliteStorage::RunBatch(const std::vector<const CombinedWrites::Operation*>& batch,
                             std::vector<char>& results) {
  std::lock_guard lock(mutex_);
  if (!db_ || !Step(kBeginWrite)) return;
  bool all = true;
  for (const CombinedWrites::Operation* operation : batch) {
    all = (*operation)();
    if (!all) break;
  }
  if (End(all)) {
    // Set only once the commit is through, as no operation has succeeded before that.
    results.assign(batch.size(), 1);
    return;
  }
  // A lone operation has no others to be separated from, so it is not repeated.
  if (batch.size() == 1) return;
  // One failed operation must not take the others with it, nor be committed half done: each
  // runs again in a transaction of its own.
  for (size_t i = 0; i < batch.size(); ++i) results[i] = Step(kBeginWrite) && End((*batch[i])());
}

bool SqliteStorage::WriteSaveString(const std::string& device, const std::string& saveString,
                                    const std::string& pseudo, int64_t now) {
  return writes_.Run([&] {
    Using s(Prepared(kWriteSave));
    BindText(s.s, 1, device);
    BindText(s.s, 2, saveString);
    BindText(s.s, 3, pseudo);
    sqlite3_bind_int64(s.s, 4, now);
    return sqlite3_step(s.s) == SQLITE_DONE || Fail("writing a save");
  });
}

bool SqliteStorage::Store(const std::string& device, const std::string& key, int64_t now) {
  Using s(Prepared(kStoreKey));
  BindText(s.s, 1, device);
  BindText(s.s, 2, key);
  sqlite3_bind_int64(s.s, 3, now);
  return sqlite3_step(s.s) == SQLITE_DONE || Fail("storing a score key");
}

// The bound is exclusive: a key issued exactly at `issuedBefore` stays.
bool SqliteStorage::Prune(int64_t issuedBefore) {
  Using s(Prepared(kPruneKeys));
  sqlite3_bind_int64(s.s, 1, issuedBefore);
  return sqlite3_step(s.s) == SQLITE_DONE || Fail("pruning score keys");
}

bool SqliteStorage::StoreScoreKey(const std::string& device, const std::string& key, int64_t now) {
  return writes_.Run([&] { return Store(device, key, now); });
}

// One operation for both steps costs one commit. Pruning goes first, so it cannot remove the key
// being stored.
bool SqliteStorage::IssueScoreKey(const std::string& device, const std::string& key, int64_t now,
                                  int64_t issuedBefore) {
  return writes_.Run([&] {
    // A failed statement undoes only itself; the key is stored all the same.
    Prune(issuedBefore);
    return Store(device, key, now);
  });
}

// Reading and deleting share one write transaction, so two callers, even in different processes,
// cannot both take the same key. No key is a success with `key` empty.
bool SqliteStorage::TakeScoreKey(const std::string& device, std::string& key, int64_t& issued) {
  const bool ok = writes_.Run([&] {
    // Set afresh each time: an operation may run a second time, on its own.
    key.clear();
    issued = 0;
    {
      Using s(Prepared(kReadKey));
      BindText(s.s, 1, device);
      const int rc = sqlite3_step(s.s);
      if (rc == SQLITE_ROW) {
        key = ColumnText(s.s, 0);
        issued = sqlite3_column_int64(s.s, 1);
      } else if (rc != SQLITE_DONE) {
        return Fail("reading a score key");
      }
    }
    if (key.empty()) return true;
    Using s(Prepared(kDeleteKey));
    BindText(s.s, 1, device);
    return sqlite3_step(s.s) == SQLITE_DONE || Fail("using up a score key");
  });
  // After a failed commit the row is still there; handing out the key as well would let it be used
  // twice.
  if (!ok) {
    key.clear();
    issued = 0;
  }
  return ok;
}

bool SqliteStorage::PruneScoreKeys(int64_t issuedBefore) {
  return writes_.Run([&] { return Prune(issuedBefore); });
}

// Score and distance are separate bests. With 500 and 90 stored, an upload of 700 and 60 gives 700
// and 90, while 400 and 120 gives 500 and 120.
bool SqliteStorage::SubmitScore(const std::string& device, int zone, const ScoreUpload& upload, int64_t now) {
  return writes_.Run([&] {
    bool exists = false;
    int64_t best = 0, distance = 0;
    {
      Using s(Prepared(kReadScore));
      BindText(s.s, 1, device);
      sqlite3_bind_int(s.s, 2, zone);
      const int rc = sqlite3_step(s.s);
      if (rc == SQLITE_ROW) {
        exists = true;
        best = sqlite3_column_int64(s.s, 0);
        distance = sqlite3_column_int64(s.s, 1);
      } else if (rc != SQLITE_DONE) {
        return Fail("reading a score");
      }
    }
    // Tested by flag, not by `best`, so a first score of zero is stored too.
    if (!exists) {
      Using s(Prepared(kInsertScore));
      BindUpload(s.s, device, zone, upload, now);
      return sqlite3_step(s.s) == SQLITE_DONE || Fail("adding a score");
    }
    // An equal score does not pass, so the earlier `updated` stays and keeps its place in ties.
    if (upload.score > best) {
      Using s(Prepared(kUpdateBest));
      BindUpload(s.s, device, zone, upload, now);
      return sqlite3_step(s.s) == SQLITE_DONE || Fail("raising a score");
    }
    // Leaves the name, ship, weapons and `updated` as they were with the best score.
    if (upload.distance > distance) {
      Using s(Prepared(kUpdateDistance));
      BindText(s.s, 1, device);
      sqlite3_bind_int(s.s, 2, zone);
      sqlite3_bind_int64(s.s, 3, upload.distance);
      return sqlite3_step(s.s) == SQLITE_DONE || Fail("raising a distance");
    }
    return true;
  });
}

// The transaction gives both queries the same snapshot, so another process's write cannot slip
// between board and rank. Without a score in the zone `own` stays a default entry. On failure
// `top` may hold the rows read so far.
bool SqliteStorage::ReadBoard(const std::string& device, int zone, int limit, std::vector<BoardEntry>& top,
                              BoardEntry& own) {
  std::lock_guard lock(mutex_);
  top.clear();
  own = BoardEntry();
  if (!Step(kBeginRead)) return false;
  bool ok = true;
  {
    Using s(Prepared(kTop));
    sqlite3_bind_int(s.s, 1, zone);
    sqlite3_bind_int(s.s, 2, limit);
    int rc;
    while ((rc = sqlite3_step(s.s)) == SQLITE_ROW) {
      BoardEntry e = ReadEntry(s.s, 1);
      // The position is the rank because device_id, unique within a zone, settles the last ties.
      e.rank = static_cast<int64_t>(top.size()) + 1;
      top.push_back(std::move(e));
    }
    if (rc != SQLITE_DONE) ok = Fail("reading a board");
  }
  if (ok) {
    Using s(Prepared(kRankOf));
    BindText(s.s, 1, device);
    sqlite3_bind_int(s.s, 2, zone);
    const int rc = sqlite3_step(s.s);
    if (rc == SQLITE_ROW) {
      own = ReadEntry(s.s, 0);
      own.rank = sqlite3_column_int64(s.s, 10);
    } else if (rc != SQLITE_DONE) {
      ok = Fail("ranking a player");
    }
  }
  // Needed after a failure too: an open transaction would make the next BEGIN fail.
  End(ok);
  return ok;
}
