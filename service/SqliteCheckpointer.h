// Copies a SQLite database's write-ahead log back into the database on a thread of its own,
// so that a request's commit never waits for that copy and the disk flushes it ends with.
#pragma once
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <string>
#include <thread>

struct sqlite3;

class SqliteCheckpointer {
public:
  // The pages added to the log since the thread's last copy that wake it (SQLite's own
  // default for checkpoints).
  static constexpr int kWakePages = 1000;
  // The length at which the writing connection copies the log itself: under a load without
  // a pause the thread's copies never find the log whole, and only a whole copy lets the
  // log start again from its beginning.
  static constexpr int kInlinePages = 20000;

  explicit SqliteCheckpointer(std::string path);
  ~SqliteCheckpointer();  // stops and joins
  SqliteCheckpointer(const SqliteCheckpointer&) = delete;
  SqliteCheckpointer& operator=(const SqliteCheckpointer&) = delete;

  // Opens the thread's own connection and starts the thread, then has `writer` wake it as
  // its commits lengthen the log (in place of SQLite's copy at the end of a commit).
  // False (with a diagnostic) when the connection can't be opened; `writer` then keeps
  // copying the log itself.
  bool Start(sqlite3* writer);
  void Stop();

  // Log copies made by the thread (for tests).
  long copies() const;

private:
  static int OnCommit(void* self, sqlite3* db, const char* name, int pages);
  void Run();

  std::string path_;
  sqlite3* db_ = nullptr;
  sqlite3* writer_ = nullptr;
  std::thread thread_;
  mutable std::mutex mutex_;
  std::condition_variable wake_;
  bool wanted_ = false;
  bool stopping_ = false;
  long copies_ = 0;
  std::atomic<int> copied_{0};  // the log's pages the last copy reached
};
