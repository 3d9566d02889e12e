/*
 * Carries out file operations on game paths, with flushed writes and failures that can be provoked
 * on demand. An operation usually has MapPath check the path and place it under the root, then
 * asks Injected whether to fail, and only then touches the disk. The Raw helpers take both forms
 * of a path: the mapped one for system calls, the game one for messages and injections. The root
 * and the injections share one mutex that is not recursive; MapPath and Injected lock it
 * themselves, so their callers must not hold it.
 */
#include "platform/FileSystem.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <random>
#include <system_error>
#include <vector>

#include "platform/Log.h"

namespace fs = std::filesystem;

namespace {

struct Injection {
  FileOp op;
  // Looked for anywhere in the game path, not in the mapped one, so the root has no influence on a
  // match.
  std::string fragment;
  int remaining;  // -1: until cleared
};

std::mutex g_mutex;
std::string g_root;
std::vector<Injection> g_injections;

const char* const kInjected = "injected failure";

FileResult Fail(std::string error) { return FileResult{false, std::move(error)}; }

std::string ErrnoText(int err) { return std::error_code(err, std::generic_category()).message(); }

// Takes the error number as an argument because a close or remove made before the message is built
// may change errno.
FileResult FailErrno(const std::string& what, const std::string& path, int err) {
  return Fail(what + " " + path + ": " + ErrnoText(err));
}

// Consumes one matching injection, if any.
bool Injected(FileOp op, const std::string& a, const std::string& b = std::string()) {
  std::lock_guard<std::mutex> lock(g_mutex);
  // The earliest registered match wins, and one call uses up at most one count, even when both
  // paths match.
  for (auto it = g_injections.begin(); it != g_injections.end(); ++it) {
    if (it->op != op) continue;
    bool matches = a.find(it->fragment) != std::string::npos ||
                   (!b.empty() && b.find(it->fragment) != std::string::npos);
    if (!matches) continue;
    // A count of 2 drops to 1 on the first match and to 0 on the second, which erases the entry;
    // -1 is left alone. Erasing invalidates the iterator, so the loop must be left at once.
    if (it->remaining > 0 && --it->remaining == 0) g_injections.erase(it);
    return true;
  }
  return false;
}

// Compares whole components, so "a/../b" is refused while "a..b" passes. In "a/.." the components
// span 0 to 1 and 2 to 4, and the second one matches.
bool HasParentComponent(const std::string& path) {
  size_t start = 0;
  while (start <= path.size()) {
    size_t end = path.find('/', start);
    if (end == std::string::npos) end = path.size();
    if (path.compare(start, end - start, "..") == 0 && end - start == 2) return true;
    start = end + 1;
  }
  return false;
}

// Checks a game path and places it under the root.
bool MapPath(const std::string& path, std::string& mapped, std::string& error) {
  if (path.empty()) {
    error = "empty path";
    return false;
  }
  // System calls take C strings and would stop at the NUL, acting on a shorter path than the one
  // checked here.
  if (path.find('\0') != std::string::npos) {
    error = "path holds a NUL byte";
    Log::Warn("refused path with a NUL byte");
    return false;
  }
  if (HasParentComponent(path)) {
    error = "path with '..' refused: " + path;
    Log::Warn(error);
    return false;
  }
  std::lock_guard<std::mutex> lock(g_mutex);
  if (g_root.empty()) {
    mapped = path;
  } else {
    // Plain joining, so an absolute path lands under the root as well: root "/tmp/r" and path
    // "/data/x" give "/tmp/r/data/x".
    mapped = g_root;
    if (path.front() != '/') mapped += '/';
    mapped += path;
  }
  return true;
}

// Some file systems report a write error only at close, so its result counts towards the success
// of the write.
FileResult CloseChecked(int fd, const std::string& path) {
  if (::close(fd) != 0) return FailErrno("cannot close", path, errno);
  return {};
}

// Writes, flushes to the disk and closes. Injected failures are matched against the game
// path when `injectable`; callers that already handled them (copy) pass false.
FileResult RawWrite(const std::string& mapped, const std::string& bytes, const std::string& gamePath,
                    bool injectable) {
  if (injectable && Injected(FileOp::Open, gamePath)) return Fail(kInjected);
  // O_TRUNC empties an existing file at once, so a later failure leaves it incomplete.
  // WriteThroughTemp keeps the target out of this by passing a temporary name.
  int fd = ::open(mapped.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return FailErrno("cannot open", gamePath, errno);
  if (injectable && Injected(FileOp::Write, gamePath)) {
    ::close(fd);
    return Fail(kInjected);
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take fewer bytes than asked, so the loop goes on from `done`; an interrupted
    // call wrote nothing and is repeated.
    ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return FailErrno("cannot write", gamePath, err);
    }
    done += static_cast<size_t>(n);
  }
  if (::fsync(fd) != 0) {
    int err = errno;
    ::close(fd);
    return FailErrno("cannot flush", gamePath, err);
  }
  return CloseChecked(fd, gamePath);
}

FileResult RawRead(const std::string& mapped, std::string& out, const std::string& gamePath, bool injectable) {
  if (injectable && Injected(FileOp::Open, gamePath)) return Fail(kInjected);
  int fd = ::open(mapped.c_str(), O_RDONLY | O_CLOEXEC);
  if (fd < 0) return FailErrno("cannot open", gamePath, errno);
  struct stat st {};
  // Opening a folder read-only succeeds, so folders are turned away here.
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    return Fail("not a regular file: " + gamePath);
  }
  if (injectable && Injected(FileOp::Read, gamePath)) {
    ::close(fd);
    return Fail(kInjected);
  }
  std::string data;
  // The size only reserves memory. Reading goes on until read returns 0, so a file that grows
  // meanwhile or reports size 0 is still taken in.
  if (st.st_size > 0) data.reserve(static_cast<size_t>(st.st_size));
  char buffer[65536];
  for (;;) {
    ssize_t n = ::read(fd, buffer, sizeof buffer);
    if (n == 0) break;
    if (n < 0) {
      if (errno == EINTR) continue;
      int err = errno;
      ::close(fd);
      return FailErrno("cannot read", gamePath, err);
    }
    data.append(buffer, static_cast<size_t>(n));
  }
  ::close(fd);
  // `out` is assigned only here, so a failed read leaves the caller's string as it was.
  out = std::move(data);
  return {};
}

void RawRemove(const std::string& mapped) {
  std::error_code ec;
  fs::remove(mapped, ec);
}

std::string RandomHex(int digits);

// Flushes a folder's entries (a rename into it) to the disk, as durable stores do after
// replacing a file. A failure is only logged: the file itself is already in place.
void SyncFolderOf(const std::string& mapped, const std::string& gamePath) {
  const std::string folder = fs::path(mapped).parent_path().string();
  int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 || ::fsync(fd) != 0) Log::Warn("could not flush the folder of ", gamePath, ": ", ErrnoText(errno));
  if (fd >= 0) ::close(fd);
}

// Writes `bytes` to a temporary file beside `mapped` and renames it over `mapped`; cleans up
// on failure. The temporary name is this process's and random, so two writers of the same
// file (two copies of the game quitting together) never share one.
FileResult WriteThroughTemp(const std::string& mapped, const std::string& bytes, const std::string& gamePath,
                            bool injectable) {
  // RemoveLeftTemporaries parses this shape, so the two have to change together.
  const std::string suffix = ".tmp-" + std::to_string(::getpid()) + "-" + RandomHex(12);
  // Staying in the same folder lets rename replace the target in one step; it fails between file
  // systems.
  const std::string tmpMapped = mapped + suffix;
  const std::string tmpGame = gamePath + suffix;
  // RawWrite flushes the bytes before the rename below. In the other order, a crash could leave
  // the target's name on incomplete data.
  FileResult written = RawWrite(tmpMapped, bytes, tmpGame, injectable);
  if (!written) {
    RawRemove(tmpMapped);
    return written;
  }
  // tmpGame begins with gamePath, so a fragment naming the target also catches the opening and
  // writing of the temporary file.
  if (injectable && Injected(FileOp::Rename, tmpGame, gamePath)) {
    RawRemove(tmpMapped);
    return Fail(kInjected);
  }
  if (::rename(tmpMapped.c_str(), mapped.c_str()) != 0) {
    int err = errno;
    RawRemove(tmpMapped);
    return FailErrno("cannot rename onto", gamePath, err);
  }
  SyncFolderOf(mapped, gamePath);
  return {};
}

std::string RandomHex(int digits) {
  static std::mutex mutex;
  static std::mt19937_64 engine{std::random_device{}()};
  static const char* const hex = "0123456789abcdef";
  // Each draw changes the engine's state, so callers on different threads have to take turns.
  std::lock_guard<std::mutex> lock(mutex);
  std::string s;
  for (int i = 0; i < digits; ++i) s += hex[engine() & 15u];
  return s;
}

}  // namespace

void FileSystem::SetRoot(const std::string& root) {
  std::string r = root;
  while (!r.empty() && r.back() == '/') r.pop_back();
  std::lock_guard<std::mutex> lock(g_mutex);
  // MapPath adds the separator itself. A root of "/" ends up empty here, which means paths are
  // used as they are.
  g_root = r;
}

std::string FileSystem::Root() {
  std::lock_guard<std::mutex> lock(g_mutex);
  return g_root;
}

bool FileSystem::FileExists(const std::string& path) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return false;
  // An injected failure looks like absence, since a bool has no room for an error; a refused path
  // gives the same answer.
  if (Injected(FileOp::Exists, path)) return false;
  std::error_code ec;
  return fs::is_regular_file(mapped, ec);
}

bool FileSystem::DirectoryExists(const std::string& path) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return false;
  if (Injected(FileOp::Exists, path)) return false;
  std::error_code ec;
  return fs::is_directory(mapped, ec);
}

FileResult FileSystem::CreateDirectory(const std::string& path) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return Fail(error);
  if (Injected(FileOp::CreateDirectory, path)) return Fail(kInjected);
  std::error_code ec;
  fs::create_directories(mapped, ec);
  if (ec) return Fail("cannot create folder " + path + ": " + ec.message());
  if (!fs::is_directory(mapped, ec)) return Fail("not a folder: " + path);
  return {};
}

FileResult FileSystem::Copy(const std::string& src, const std::string& dst, bool overwrite) {
  std::string srcMapped, dstMapped, error;
  if (!MapPath(src, srcMapped, error) || !MapPath(dst, dstMapped, error)) return Fail(error);
  // Both injections are settled here under the caller's two names. The helpers below get false, or
  // one copy could use up further counts.
  if (Injected(FileOp::Copy, src, dst)) return Fail(kInjected);
  if (Injected(FileOp::Open, src, dst)) return Fail(kInjected);
  std::string bytes;
  FileResult read = RawRead(srcMapped, bytes, src, false);
  if (!read) return read;
  std::error_code ec;
  // symlink_status does not follow links, so a dangling link at the destination counts as
  // existing.
  if (!overwrite && fs::exists(fs::symlink_status(dstMapped, ec))) return Fail("destination exists: " + dst);
  return WriteThroughTemp(dstMapped, bytes, dst, false);
}

FileResult FileSystem::Delete(const std::string& path) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return Fail(error);
  if (Injected(FileOp::Delete, path)) return Fail(kInjected);
  std::error_code ec;
  // A missing file sets no error, so deleting it again succeeds. A folder goes only when it is
  // empty.
  fs::remove(mapped, ec);
  if (ec) return Fail("cannot delete " + path + ": " + ec.message());
  return {};
}

FileResult FileSystem::Rename(const std::string& src, const std::string& dst) {
  std::string srcMapped, dstMapped, error;
  if (!MapPath(src, srcMapped, error) || !MapPath(dst, dstMapped, error)) return Fail(error);
  if (Injected(FileOp::Rename, src, dst)) return Fail(kInjected);
  // An existing destination file is replaced without a question.
  if (::rename(srcMapped.c_str(), dstMapped.c_str()) != 0)
    return FailErrno("cannot rename " + src + " onto", dst, errno);
  return {};
}

FileResult FileSystem::WriteAll(const std::string& path, const std::string& bytes) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return Fail(error);
  return RawWrite(mapped, bytes, path, true);
}

FileResult FileSystem::WriteAllAtomic(const std::string& path, const std::string& bytes) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return Fail(error);
  return WriteThroughTemp(mapped, bytes, path, true);
}

int FileSystem::RemoveLeftTemporaries(const std::string& path) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return 0;
  const fs::path target(mapped);
  // For "save.dat", the entry "save.dat.tmp-1234-ab12" leaves "1234-ab12" after the prefix; the
  // dash is at 4, so the process is 1234.
  const std::string prefix = target.filename().string() + ".tmp-";
  std::error_code ec;
  int removed = 0;
  for (const fs::directory_entry& entry : fs::directory_iterator(target.parent_path(), ec)) {
    const std::string name = entry.path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    // ".tmp-<process>-<random>": a file of a process still running may be mid-write.
    const std::string rest = name.substr(prefix.size());
    const size_t dash = rest.find('-');
    long pid = 0;
    try {
      pid = dash == std::string::npos ? 0 : std::stol(rest.substr(0, dash));
    } catch (...) {
      continue;
    }
    // A name without a dash arrives here as 0. Zero and negative numbers must not reach kill,
    // which takes them as process groups.
    if (pid <= 0 || dash == 0) continue;
    // Signal 0 delivers nothing and only asks whether the process exists; EPERM means it does,
    // under another user. Files carrying this process's own number count as left over, so no write
    // to the same target may be under way here.
    const bool running = pid != ::getpid() && (::kill(static_cast<pid_t>(pid), 0) == 0 || errno == EPERM);
    if (running) continue;
    std::error_code removeError;
    if (fs::remove(entry.path(), removeError)) ++removed;
  }
  return removed;
}

FileResult FileSystem::ReadAll(const std::string& path, std::string& out) {
  std::string mapped, error;
  if (!MapPath(path, mapped, error)) return Fail(error);
  return RawRead(mapped, out, path, true);
}

bool FileSystem::IsDirectoryWritable(const std::string& path) {
  if (!DirectoryExists(path)) return false;
  const std::string probe = Combine(path, ".write-test-" + RandomHex(16));
  std::string mapped, error;
  if (!MapPath(probe, mapped, error)) return false;
  if (Injected(FileOp::Open, probe)) return false;
  // O_EXCL makes the open fail on an existing name, so the unlink below is aimed at a file created
  // here.
  int fd = ::open(mapped.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool closed = ::close(fd) == 0;
  if (Injected(FileOp::Delete, probe)) {
    RawRemove(mapped);  // never leave the probe behind, but report the folder as unusable
    return false;
  }
  bool deleted = ::unlink(mapped.c_str()) == 0;
  return closed && deleted;
}

// "/a/b/" gives "/a" and "/a" gives "/", while "a" and "/" have no parent and give an empty
// string.
std::string FileSystem::ParentDirectory(const std::string& path) {
  std::string p = path;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  size_t slash = p.rfind('/');
  if (slash == std::string::npos || p == "/") return "";
  if (slash == 0) return "/";
  p.resize(slash);
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  return p;
}

// "/data/" and "/x" give "/data/x": a leading slash in `b` does not make it absolute. An `a` of
// "/" is stripped to nothing, and the added slash restores it.
std::string FileSystem::Combine(const std::string& a, const std::string& b) {
  if (a.empty()) return b;
  if (b.empty()) return a;
  std::string left = a;
  while (!left.empty() && left.back() == '/') left.pop_back();
  size_t start = b.find_first_not_of('/');
  if (start == std::string::npos) return left.empty() ? "/" : left;
  return left + '/' + b.substr(start);
}

void FileSystem::InjectFailure(FileOp op, const std::string& pathFragment, int count) {
  if (count == 0) return;
  std::lock_guard<std::mutex> lock(g_mutex);
  // Any negative count is stored as -1, the value Injected does not count down, so the entry lasts
  // until ClearFailures.
  g_injections.push_back({op, pathFragment, count < 0 ? -1 : count});
}

void FileSystem::ClearFailures() {
  std::lock_guard<std::mutex> lock(g_mutex);
  g_injections.clear();
}
