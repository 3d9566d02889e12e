/*
 * Keeps saves, score keys and best scores in PostgreSQL, over up to eight connections, each made
 * when its slot is first used. Each public method hands `With` a lambda holding one transaction;
 * `With` picks a slot and keeps it locked, as a connection can't serve two threads at once, and
 * `WithSlot` connects and turns exceptions into a logged false. After a break the lambda may run a
 * second time, so it has to reset what it collects.
 */
#include "service/PostgresStorage.h"

#include <pqxx/pqxx>

#include "platform/Log.h"

namespace {
// IF NOT EXISTS leaves an existing table as it is: a column added here reaches new databases only.
// `scores_by_rank` has the order of the statement "top", so a board can be read off the index
// without a sort.
const char* const kSchema =
    "CREATE TABLE IF NOT EXISTS schema_info (version INTEGER NOT NULL);"
    "CREATE TABLE IF NOT EXISTS players (device_id TEXT PRIMARY KEY, save_string TEXT NOT NULL, "
    "  pseudo TEXT NOT NULL, updated BIGINT NOT NULL);"
    "CREATE TABLE IF NOT EXISTS score_keys (device_id TEXT PRIMARY KEY, score_key TEXT NOT NULL, "
    "  issued BIGINT NOT NULL);"
    "CREATE INDEX IF NOT EXISTS score_keys_by_age ON score_keys (issued);"
    "CREATE TABLE IF NOT EXISTS scores (device_id TEXT NOT NULL, zone INTEGER NOT NULL, score BIGINT NOT NULL, "
    "  distance BIGINT NOT NULL, name_codes TEXT NOT NULL, ship INTEGER NOT NULL, w0 INTEGER NOT NULL, "
    "  w1 INTEGER NOT NULL, w2 INTEGER NOT NULL, w3 INTEGER NOT NULL, w4 INTEGER NOT NULL, w5 INTEGER NOT NULL, "
    "  updated BIGINT NOT NULL, PRIMARY KEY (device_id, zone));"
    "CREATE INDEX IF NOT EXISTS scores_by_rank ON scores (zone, score DESC, distance DESC, updated, device_id);";

constexpr int kSchemaVersion = 1;

struct Prepared {
  const char* name;
  const char* sql;
};
// "top" and "rank_of" must agree on the order: score, then distance, both descending, then the
// earlier `updated`, then the device id, which leaves no ties. "rank_of" counts the rows before
// the player's and adds 1: with scores 900, 700 and a later 700 of the same distance, the last has
// two rows before it and rank 3. "update_distance" leaves `updated` alone, so it keeps the time of
// the best score.
const Prepared kStatements[] = {
    {"read_save", "SELECT save_string FROM players WHERE device_id = $1"},
    {"write_save",
     "INSERT INTO players (device_id, save_string, pseudo, updated) VALUES ($1, $2, $3, $4) "
     "ON CONFLICT (device_id) DO UPDATE SET save_string = EXCLUDED.save_string, pseudo = EXCLUDED.pseudo, "
     "updated = EXCLUDED.updated"},
    {"store_key",
     "INSERT INTO score_keys (device_id, score_key, issued) VALUES ($1, $2, $3) "
     "ON CONFLICT (device_id) DO UPDATE SET score_key = EXCLUDED.score_key, issued = EXCLUDED.issued"},
    {"take_key", "DELETE FROM score_keys WHERE device_id = $1 RETURNING score_key, issued"},
    {"prune_keys", "DELETE FROM score_keys WHERE issued < $1"},
    {"read_score", "SELECT score, distance FROM scores WHERE device_id = $1 AND zone = $2 FOR UPDATE"},
    {"insert_score",
     "INSERT INTO scores (device_id, zone, score, distance, name_codes, ship, w0, w1, w2, w3, w4, w5, updated) "
     "VALUES ($1, $2, $3, $4, $5, $6, $7, $8, $9, $10, $11, $12, $13) ON CONFLICT (device_id, zone) DO NOTHING"},
    {"update_best",
     "UPDATE scores SET score = $3, distance = GREATEST(distance, $4), name_codes = $5, ship = $6, w0 = $7, "
     "w1 = $8, w2 = $9, w3 = $10, w4 = $11, w5 = $12, updated = $13 WHERE device_id = $1 AND zone = $2"},
    {"update_distance", "UPDATE scores SET distance = $3 WHERE device_id = $1 AND zone = $2"},
    {"top",
     "SELECT device_id, ship, w0, w1, w2, w3, w4, w5, name_codes, score, distance FROM scores WHERE zone = $1 "
     "ORDER BY score DESC, distance DESC, updated ASC, device_id ASC LIMIT $2"},
    {"rank_of",
     "SELECT s.ship, s.w0, s.w1, s.w2, s.w3, s.w4, s.w5, s.name_codes, s.score, s.distance, "
     "(SELECT COUNT(*) FROM scores o WHERE o.zone = s.zone AND (o.score > s.score OR (o.score = s.score AND "
     "(o.distance > s.distance OR (o.distance = s.distance AND (o.updated < s.updated OR (o.updated = s.updated "
     "AND o.device_id < s.device_id))))))) + 1 FROM scores s WHERE s.device_id = $1 AND s.zone = $2"},
};

// `first` is the column of the ship; the name codes, score and distance follow the six weapons at
// +7, +8 and +9. "top" has the device id in front and needs 1, "rank_of" needs 0; a changed SELECT
// list must keep this order.
BoardEntry ReadEntry(const pqxx::row& row, int first) {
  BoardEntry e;
  e.ship = row[first].as<int>();
  for (int i = 0; i < 6; ++i) e.weapons[i] = row[first + 1 + i].as<int>();
  e.nameCodes = row[first + 7].as<std::string>();
  e.score = row[first + 8].as<int64_t>();
  e.distance = row[first + 9].as<int64_t>();
  return e;
}
}  // namespace

struct PostgresStorage::Connection {
  explicit Connection(const std::string& text) : c(text) {}
  pqxx::connection c;
};

PostgresStorage::PostgresStorage(std::string connection) : connectionString_(std::move(connection)) {}
PostgresStorage::~PostgresStorage() = default;

void PostgresStorage::Connect(Slot& slot) {
  if (slot.connection && slot.connection->c.is_open()) return;
  slot.connection = std::make_unique<Connection>(connectionString_);
  for (const Prepared& p : kStatements) slot.connection->c.prepare(p.name, p.sql);
}

template <class F>
bool PostgresStorage::WithSlot(Slot& slot, const char* what, F&& fn) {
  // A connection found broken (the server restarted, say) is made again and the request run
  // once more: its transaction never committed, so nothing is done twice.
  for (int attempt = 1;; ++attempt) {
    try {
      Connect(slot);
      fn(slot.connection->c);
      return true;
    } catch (const pqxx::in_doubt_error& e) {
      // The commit may have happened: not run again.
      Log::Error("service storage: ", what, " failed: ", e.what());
      slot.connection.reset();
      return false;
    } catch (const pqxx::broken_connection& e) {
      slot.connection.reset();
      if (attempt == 1) {
        Log::Warn("service storage: the database connection broke while ", what, "; connecting again");
        continue;
      }
      Log::Error("service storage: ", what, " failed: ", e.what());
      return false;
    } catch (const std::exception& e) {
      Log::Error("service storage: ", what, " failed: ", e.what());
      // A failed statement leaves the connection open and the slot keeps it, sparing the next call
      // a connect; a closed one is dropped.
      if (slot.connection && !slot.connection->c.is_open()) slot.connection.reset();
      return false;
    }
  }
}

template <class F>
bool PostgresStorage::With(const char* what, F&& fn) {
  // Each call starts one slot further, which spreads the work: a start of 6 tries 6, 7, 0 and so
  // on to 5. The counter wraps at a multiple of 8, so the turn stays even.
  const unsigned start = next_++;
  for (size_t i = 0; i < kConnections; ++i) {
    Slot& slot = slots_[(start + i) % kConnections];
    std::unique_lock lock(slot.mutex, std::try_to_lock);
    if (lock.owns_lock()) return WithSlot(slot, what, fn);
  }
  // All eight were busy: wait for the first one tried, even if another comes free sooner.
  Slot& slot = slots_[start % kConnections];
  std::lock_guard lock(slot.mutex);
  return WithSlot(slot, what, fn);
}

bool PostgresStorage::Open() {
  return With("creating the schema", [](pqxx::connection& c) {
    pqxx::work w(c);
    // Two services starting at once create the schema one after the other.
    w.exec("SELECT pg_advisory_xact_lock(7110)");
    w.exec(kSchema);
    // An empty table gives NULL, made 0 here, so a new database gets its version row below.
    const pqxx::result r = w.exec("SELECT COALESCE(MAX(version), 0) FROM schema_info");
    const int version = r[0][0].as<int>();
    // The throw leaves `w` uncommitted, which undoes everything above, and `With` returns false
    // without a second attempt.
    if (version > kSchemaVersion) throw std::runtime_error("the database's schema is newer than this service's");
    // The 1 in the text must change together with `kSchemaVersion`.
    if (version < kSchemaVersion) w.exec("DELETE FROM schema_info; INSERT INTO schema_info (version) VALUES (1)");
    w.commit();
  });
}

bool PostgresStorage::ReadSaveString(const std::string& device, std::string& saveString, bool& found) {
  saveString.clear();
  found = false;
  return With("reading a save", [&](pqxx::connection& c) {
    saveString.clear();
    found = false;
    pqxx::read_transaction w(c);
    const pqxx::result r = w.exec_prepared("read_save", device);
    if (!r.empty()) {
      saveString = r[0][0].as<std::string>();
      found = true;
    }
  });
}

bool PostgresStorage::WriteSaveString(const std::string& device, const std::string& saveString,
                                      const std::string& pseudo, int64_t now) {
  return With("writing a save", [&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_prepared("write_save", device, saveString, pseudo, now);
    w.commit();
  });
}

bool PostgresStorage::StoreScoreKey(const std::string& device, const std::string& key, int64_t now) {
  return With("storing a score key", [&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_prepared("store_key", device, key, now);
    w.commit();
  });
}

bool PostgresStorage::TakeScoreKey(const std::string& device, std::string& key, int64_t& issued) {
  key.clear();
  issued = 0;
  std::string taken;
  int64_t when = 0;
  const bool ok = With("using up a score key", [&](pqxx::connection& c) {
    taken.clear();
    pqxx::work w(c);
    // DELETE with RETURNING reads and removes the key in one step: of two requests for the same
    // device, the second finds no row. That is no failure: the result is true with an empty key.
    const pqxx::result r = w.exec_prepared("take_key", device);
    if (!r.empty()) {
      taken = r[0][0].as<std::string>();
      when = r[0][1].as<int64_t>();
    }
    w.commit();
  });
  // Handed over only after the commit, so a failure gives the caller no key that might still be in
  // the table.
  if (ok) {
    key = taken;
    issued = when;
  }
  return ok;
}

bool PostgresStorage::PruneScoreKeys(int64_t issuedBefore) {
  return With("pruning score keys", [&](pqxx::connection& c) {
    pqxx::work w(c);
    w.exec_prepared("prune_keys", issuedBefore);
    w.commit();
  });
}

// The insert comes first because a SELECT can't lock a row that doesn't exist: two first scores at
// once would both find nothing. Here the second insert waits, affects 0 rows, and "read_score"
// then locks the row for the comparison. With 500 points and distance 90 stored, an upload of 600
// and 80 stores 600 and keeps 90; one of 400 and 120 changes only the distance; an equal score
// that goes no further changes nothing.
bool PostgresStorage::SubmitScore(const std::string& device, int zone, const ScoreUpload& u, int64_t now) {
  return With("submitting a score", [&](pqxx::connection& c) {
    pqxx::work w(c);
    const pqxx::result inserted = w.exec_prepared("insert_score", device, zone, u.score, u.distance, u.nameCodes,
                                                  u.ship, u.weapons[0], u.weapons[1], u.weapons[2], u.weapons[3],
                                                  u.weapons[4], u.weapons[5], now);
    if (inserted.affected_rows() == 0) {
      const pqxx::result r = w.exec_prepared("read_score", device, zone);
      const int64_t best = r[0][0].as<int64_t>();
      const int64_t distance = r[0][1].as<int64_t>();
      if (u.score > best)
        w.exec_prepared("update_best", device, zone, u.score, u.distance, u.nameCodes, u.ship, u.weapons[0],
                        u.weapons[1], u.weapons[2], u.weapons[3], u.weapons[4], u.weapons[5], now);
      else if (u.distance > distance)
        w.exec_prepared("update_distance", device, zone, u.distance);
    }
    w.commit();
  });
}

bool PostgresStorage::ReadBoard(const std::string& device, int zone, int limit, std::vector<BoardEntry>& top,
                                BoardEntry& own) {
  std::vector<BoardEntry> rows;
  BoardEntry mine;
  const bool ok = With("reading a board", [&](pqxx::connection& c) {
    rows.clear();
    mine = BoardEntry();
    pqxx::read_transaction w(c);
    for (const pqxx::row& row : w.exec_prepared("top", zone, limit)) {
      BoardEntry e = ReadEntry(row, 1);
      e.rank = static_cast<int64_t>(rows.size()) + 1;
      rows.push_back(std::move(e));
    }
    const pqxx::result r = w.exec_prepared("rank_of", device, zone);
    // A player without a score in this zone has no row: `mine` stays a default entry and the read
    // still succeeds.
    if (!r.empty()) {
      mine = ReadEntry(r[0], 0);
      mine.rank = r[0][10].as<int64_t>();
    }
  });
  top = ok ? std::move(rows) : std::vector<BoardEntry>();
  own = ok ? mine : BoardEntry();
  return ok;
}
