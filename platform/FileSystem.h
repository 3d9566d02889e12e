// Files and folders of the device: exists, create, copy, delete, rename, write, read
// and the writability test, with a root prefix and failure injection for tests.
#pragma once
#include <string>

// Outcome of a file operation; `error` says what went wrong when `ok` is false.
struct FileResult {
  bool ok = true;
  std::string error;
  explicit operator bool() const { return ok; }
};

// The kinds of operation a test can make fail.
enum class FileOp { Exists, CreateDirectory, Copy, Delete, Rename, Write, Read, Open };

// Every path the game passes is a device path ("/storage/emulated/0/..."). When a root
// is set, the path is placed under it ("<root>/storage/emulated/0/..."); a relative path
// is placed under the root too. With no root, paths are used as they are.
// A path that is empty, holds a NUL byte or has a ".." component is refused, so a path
// built from stored or outside text never leaves the root.
// Nothing here throws; failures come back as FileResult (or false) and the caller logs.
class FileSystem {
public:
  static void SetRoot(const std::string& root);
  static std::string Root();
  static char DirectorySeparator() { return '/'; }

  // A regular file (or a link to one) exists at the path.
  static bool FileExists(const std::string& path);
  static bool DirectoryExists(const std::string& path);
  // Creates the folder and its missing parents; an existing folder is fine.
  static FileResult CreateDirectory(const std::string& path);
  // Copies a file. With `overwrite` false an existing destination is an error.
  // The copy goes through a temporary file beside `dst`, so a failed copy never leaves
  // a half-written destination.
  static FileResult Copy(const std::string& src, const std::string& dst, bool overwrite);
  // Deletes a file (or an empty folder). A missing file is not an error.
  static FileResult Delete(const std::string& path);
  // Moves `src` onto `dst`, replacing `dst` atomically when it exists.
  static FileResult Rename(const std::string& src, const std::string& dst);
  // Creates or truncates the file, writes the bytes, flushes them to the disk, closes.
  static FileResult WriteAll(const std::string& path, const std::string& bytes);
  // Writes the bytes to a temporary file beside it (path + ".tmp-<process>-<random>"),
  // flushes, renames it over `path` and flushes the folder. On any failure only the
  // temporary file is removed; `path` keeps its old content.
  static FileResult WriteAllAtomic(const std::string& path, const std::string& bytes);
  // Removes the temporary files that atomic writes of `path` left behind when their process
  // was killed mid-write (path + ".tmp-<process>-<random>" of a process no longer running,
  // or of this one, which writes none between its writes). Returns how many were removed.
  static int RemoveLeftTemporaries(const std::string& path);
  // Reads the whole file. `out` is changed only on success.
  static FileResult ReadAll(const std::string& path, std::string& out);
  // The folder exists and a file with a random name can be created in it and deleted.
  static bool IsDirectoryWritable(const std::string& path);

  // "/a/b/c" -> "/a/b", "/a" -> "/", "c" and "/" -> "". Trailing separators are ignored.
  static std::string ParentDirectory(const std::string& path);
  // Joins with one separator. `b` is always placed inside `a`, even when it starts with
  // a separator. An empty side yields the other.
  static std::string Combine(const std::string& a, const std::string& b);

  // The next `count` operations of kind `op` whose path (either path, for copy and
  // rename) contains `pathFragment` fail with the error "injected failure".
  // A count of -1 keeps failing until the failures are cleared.
  // Exists failures make FileExists / DirectoryExists answer false. Open failures hit
  // every opening of a file: write, read, copy and the writability test.
  static void InjectFailure(FileOp op, const std::string& pathFragment = "", int count = -1);
  static void ClearFailures();
};
