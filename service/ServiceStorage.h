// What the web service keeps: each device's online save copy and name, its one-use score
// key, and its best score and distance per leaderboard zone. SQLite and PostgreSQL share it.
#pragma once
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// One player's standing on one board.
struct BoardEntry {
  int ship = 0;             // the ship model number
  int weapons[6] = {8, 8, 8, 8, 8, 8};  // weapon numbers of turrets 0 to 5
  std::string nameCodes;    // the name as decimal UTF-16 codes joined by "a"
  int64_t score = 0;
  int64_t distance = 0;
  int64_t rank = 0;         // 1 for the best; 0 for a player without a score
};

// One upload of the score message, already checked.
struct ScoreUpload {
  int64_t score = 0;
  std::string nameCodes;
  int64_t distance = 0;
  int weapons[6] = {0, 0, 0, 0, 0, 0};
  int ship = 0;
};

// Every operation returns false when the storage failed (the reply then says so); none
// throws.
class ServiceStorage {
public:
  virtual ~ServiceStorage() = default;

  // Creates the schema, or upgrades an older one. False when the storage can't be used.
  virtual bool Open() = 0;

  // `found` false (and `saveString` empty) for a device with no copy.
  virtual bool ReadSaveString(const std::string& device, std::string& saveString, bool& found) = 0;
  virtual bool WriteSaveString(const std::string& device, const std::string& saveString, const std::string& pseudo,
                               int64_t now) = 0;

  // Replaces the device's score key.
  virtual bool StoreScoreKey(const std::string& device, const std::string& key, int64_t now) = 0;
  // The device's score key and when it was issued, removed as it is read: each key is good
  // for one upload. `key` empty when the device has none.
  virtual bool TakeScoreKey(const std::string& device, std::string& key, int64_t& issued) = 0;
  // Removes every score key issued before `issuedBefore` (keys asked for and never used).
  virtual bool PruneScoreKeys(int64_t issuedBefore) = 0;
  // Prunes the keys issued before `issuedBefore`, then stores the device's new key: one call,
  // so that a storage can do both in one transaction. A failed prune does not stop the key.
  virtual bool IssueScoreKey(const std::string& device, const std::string& key, int64_t now, int64_t issuedBefore) {
    PruneScoreKeys(issuedBefore);
    return StoreScoreKey(device, key, now);
  }

  // Keeps the best score and the best distance of the device on the board of `zone`; the
  // ship, weapons and name follow the upload that set the best score.
  virtual bool SubmitScore(const std::string& device, int zone, const ScoreUpload& upload, int64_t now) = 0;
  // The best `limit` entries of the board, ranked by score, then distance, then who got
  // there first; `own` is the device's entry (rank 0 and no score when it has none).
  virtual bool ReadBoard(const std::string& device, int zone, int limit, std::vector<BoardEntry>& top,
                         BoardEntry& own) = 0;
};
