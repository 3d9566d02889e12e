// The web service's storage on PostgreSQL, for a service that many players share: the same
// schema and rules as the SQLite file, every statement prepared, a few connections used in
// turn by the service's threads, each made again after it breaks.
#pragma once
#include <array>
#include <atomic>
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
  bool TakeScoreKey(const std::string& device, std::string& key, int64_t& issued) override;
  bool PruneScoreKeys(int64_t issuedBefore) override;
  bool SubmitScore(const std::string& device, int zone, const ScoreUpload& upload, int64_t now) override;
  bool ReadBoard(const std::string& device, int zone, int limit, std::vector<BoardEntry>& top,
                 BoardEntry& own) override;

private:
  struct Connection;
  struct Slot {
    std::mutex mutex;
    std::unique_ptr<Connection> connection;
  };
  static constexpr size_t kConnections = 8;

  // Runs `fn` with a live connection of a free slot (or waits for one); false (logged) when
  // it throws.
  template <class F>
  bool With(const char* what, F&& fn);
  template <class F>
  bool WithSlot(Slot& slot, const char* what, F&& fn);
  void Connect(Slot& slot);

  std::string connectionString_;
  std::array<Slot, kConnections> slots_;
  std::atomic<unsigned> next_{0};
};
