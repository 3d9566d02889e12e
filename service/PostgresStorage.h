// The web service's storage on PostgreSQL, for a service that many players share: the same
// schema and rules as the SQLite file, every statement prepared, the connection made again
// after it breaks.
#pragma once
#include <memory>
#include <mutex>
#include <string>

#include "service/ServiceStorage.h"

class PostgresStorage : public ServiceStorage {
public:
  explicit PostgresStorage(std::string connection);
  ~PostgresStorage() override;

  bool Open() override;
  bool ReadSaveString(const std::string& device, std::string& saveString, bool& found) override;
  bool WriteSaveString(const std::string& device, const std::string& saveString, const std::string& pseudo,
                       int64_t now) override;
  bool StoreScoreKey(const std::string& device, const std::string& key, int64_t now) override;
  bool TakeScoreKey(const std::string& device, std::string& key) override;
  bool SubmitScore(const std::string& device, int zone, const ScoreUpload& upload, int64_t now) override;
  bool ReadBoard(const std::string& device, int zone, int limit, std::vector<BoardEntry>& top,
                 BoardEntry& own) override;

private:
  // Runs `fn` with a live connection; false (logged) when it throws.
  template <class F>
  bool With(const char* what, F&& fn);
  bool Connect();

  std::string connectionString_;
  struct Connection;
  std::unique_ptr<Connection> connection_;
  std::mutex mutex_;
};
