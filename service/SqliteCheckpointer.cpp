#include "service/SqliteCheckpointer.h"

#include <sqlite3.h>

#include "platform/Log.h"

SqliteCheckpointer::SqliteCheckpointer(std::string path) : path_(std::move(path)) {}

SqliteCheckpointer::~SqliteCheckpointer() { Stop(); }

bool SqliteCheckpointer::Start(sqlite3* writer) {
  if (sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_FULLMUTEX, nullptr) != SQLITE_OK) {
    Log::Error("service storage: opening the log copier's connection failed: ",
               db_ ? sqlite3_errmsg(db_) : "no database");
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  // A connection finds the file in WAL mode when it first reads it; until then its copies do nothing.
  if (sqlite3_exec(db_, "SELECT COUNT(*) FROM sqlite_master", nullptr, nullptr, nullptr) != SQLITE_OK) {
    Log::Error("service storage: the log copier could not read the database: ", sqlite3_errmsg(db_));
    sqlite3_close(db_);
    db_ = nullptr;
    return false;
  }
  thread_ = std::thread([this] { Run(); });
  writer_ = writer;
  sqlite3_wal_hook(writer_, &SqliteCheckpointer::OnCommit, this);
  return true;
}

void SqliteCheckpointer::Stop() {
  // The writer copies the log itself again, as SQLite does by default.
  if (writer_) sqlite3_wal_autocheckpoint(writer_, kWakePages);
  writer_ = nullptr;
  if (thread_.joinable()) {
    {
      std::lock_guard lock(mutex_);
      stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
  }
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

long SqliteCheckpointer::copies() const {
  std::lock_guard lock(mutex_);
  return copies_;
}

int SqliteCheckpointer::OnCommit(void* self, sqlite3* db, const char* name, int pages) {
  auto* me = static_cast<SqliteCheckpointer*>(self);
  // A log shorter than the last copy reached has started again from its beginning.
  if (pages < me->copied_.load(std::memory_order_relaxed)) me->copied_.store(0, std::memory_order_relaxed);
  if (pages >= kInlinePages) {
    // Without waiting: when the thread is copying, this returns at once and the next
    // commit tries again.
    sqlite3_wal_checkpoint_v2(db, name, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
  } else if (pages - me->copied_.load(std::memory_order_relaxed) >= kWakePages) {
    {
      std::lock_guard lock(me->mutex_);
      me->wanted_ = true;
    }
    me->wake_.notify_one();
  }
  return SQLITE_OK;
}

void SqliteCheckpointer::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return wanted_ || stopping_; });
    if (stopping_) return;
    wanted_ = false;
    lock.unlock();
    // A passive copy waits for nobody: commits go on while it runs. A busy database (the
    // writer copying the log itself, or another service's copy) is left for the next wake.
    int logPages = 0, copiedPages = 0;
    if (sqlite3_wal_checkpoint_v2(db_, nullptr, SQLITE_CHECKPOINT_PASSIVE, &logPages, &copiedPages) == SQLITE_OK)
      copied_.store(copiedPages, std::memory_order_relaxed);
    lock.lock();
    ++copies_;
  }
}
