/*
 * Runs FileSystem against real files in a temporary folder and checks what each call returns, what
 * it leaves on disk and how it fails. Tests hand game paths to FileSystem, then look at the result
 * through Real and Slurp, which use the standard library directly and so do not rely on the code
 * under test. The root and the injected failures are state held by FileSystem, not by a test
 * object, so a test that arms a failure with no count has to clear it before it expects success
 * again. The tests of pure path handling at the end touch no files and need no fixture.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <thread>

#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "support/SandboxRoot.h"

namespace {

namespace fs = std::filesystem;

// Every test runs with the device's folder tree sandboxed under a fresh temporary root.
class FileSystemTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = SandboxRoot::Create("fs-test");
    // With an empty root_, Real would return the bare device path and the checks would look at the
    // machine's own folders.
    ASSERT_FALSE(root_.empty());
    ASSERT_TRUE(FileSystem::CreateDirectory("/storage/emulated/0/files"));
  }
  void TearDown() override {
    std::error_code ec;
    // Entries cannot be removed from a folder its owner may not write to, so the permission
    // WritabilityTest takes away is given back first. The error_code form keeps this quiet in the
    // tests that never make the folder.
    fs::permissions(root_ + "/locked", fs::perms::owner_all, ec);
    SandboxRoot::Remove(root_);
  }

  // Plain joining works because root_ has no trailing separator and game paths start with one. A
  // relative path needs the separator added by hand.
  std::string Real(const std::string& gamePath) const { return root_ + gamePath; }
  // A file that cannot be opened gives an empty string, just as an empty file does, so a
  // comparison with "" does not prove that the file exists.
  static std::string Slurp(const std::string& realPath) {
    std::ifstream in(realPath, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  // Counts files and folders directly inside, hidden ones included, which is how a leftover
  // temporary file shows up. The iterator throws if the folder is missing.
  size_t EntriesIn(const std::string& gameFolder) const {
    size_t n = 0;
    for ([[maybe_unused]] const auto& e : fs::directory_iterator(Real(gameFolder))) ++n;
    return n;
  }

  std::string root_;
  const std::string dir_ = "/storage/emulated/0/files";
  const std::string save_ = "/storage/emulated/0/files/localData.binary";
};

TEST_F(FileSystemTest, DevicePathsLiveUnderTheRoot) {
  ASSERT_TRUE(FileSystem::WriteAll(save_, "abc"));
  EXPECT_EQ(Slurp(Real(save_)), "abc");
  EXPECT_TRUE(FileSystem::FileExists(save_));
  EXPECT_FALSE(FileSystem::FileExists(dir_));
  EXPECT_TRUE(FileSystem::DirectoryExists(dir_));
  EXPECT_FALSE(FileSystem::DirectoryExists(save_));
  // Here the same string is a real absolute path, so this would find a write that had bypassed the
  // root.
  EXPECT_FALSE(fs::exists("/storage/emulated/0/files/localData.binary"));

  std::string back;
  ASSERT_TRUE(FileSystem::ReadAll(save_, back));
  EXPECT_EQ(back, "abc");

  // A relative path goes under the root as well; a trailing separator on the root is dropped.
  FileSystem::SetRoot(root_ + "/");
  EXPECT_EQ(FileSystem::Root(), root_);
  ASSERT_TRUE(FileSystem::WriteAll("rel.txt", "r"));
  EXPECT_EQ(Slurp(root_ + "/rel.txt"), "r");

  // With no root, paths are used as they are.
  FileSystem::SetRoot("");
  EXPECT_TRUE(FileSystem::FileExists(Real(save_)));
  EXPECT_FALSE(FileSystem::FileExists(save_));
}

TEST_F(FileSystemTest, BinaryContentRoundTripsExactly) {
  std::string bytes;
  // The cast keeps the low byte, so i = 37 gives 259 and stores 3. As 7 shares no factor with 256,
  // each run of 256 steps yields every byte value once, including NUL and both line-end
  // characters.
  for (int i = 0; i < 70000; ++i) bytes += static_cast<char>(i * 7);
  ASSERT_TRUE(FileSystem::WriteAll(save_, bytes));
  std::string back;
  ASSERT_TRUE(FileSystem::ReadAll(save_, back));
  EXPECT_EQ(back, bytes);
  ASSERT_TRUE(FileSystem::WriteAll(save_, ""));  // truncates
  // The string still holds the 70000 bytes read before, so this also shows that ReadAll replaces
  // its contents instead of appending.
  ASSERT_TRUE(FileSystem::ReadAll(save_, back));
  EXPECT_EQ(back, "");
}

TEST_F(FileSystemTest, PathsThatCouldLeaveTheRootAreRefused) {
  ASSERT_TRUE(FileSystem::WriteAll(save_, "keep"));
  LogCapture cap;
  // The last two resolve to places inside the root and are refused all the same: a ".." component
  // is enough, wherever the path would end up.
  for (const std::string bad : {"/../escape.txt", "/storage/../../escape.txt", "..", "a/..", "/storage/emulated/0/files/.."}) {
    SCOPED_TRACE(bad);
    FileResult w = FileSystem::WriteAll(bad, "x");
    EXPECT_FALSE(w);
    EXPECT_NE(w.error.find(".."), std::string::npos);
    EXPECT_FALSE(FileSystem::WriteAllAtomic(bad, "x"));
    EXPECT_FALSE(FileSystem::CreateDirectory(bad));
    EXPECT_FALSE(FileSystem::Delete(bad));
    // Overwriting is allowed in both copies, so an existing target cannot be the reason for the
    // refusal.
    EXPECT_FALSE(FileSystem::Copy(save_, bad, true));
    EXPECT_FALSE(FileSystem::Copy(bad, save_, true));
    EXPECT_FALSE(FileSystem::Rename(save_, bad));
    std::string out = "untouched";
    EXPECT_FALSE(FileSystem::ReadAll(bad, out));
    EXPECT_EQ(out, "untouched");
    EXPECT_FALSE(FileSystem::FileExists(bad));
    EXPECT_FALSE(FileSystem::DirectoryExists(bad));
    EXPECT_FALSE(FileSystem::IsDirectoryWritable(bad));
  }
  EXPECT_TRUE(cap.Contains("'..'"));
  // Both escape.txt paths, if followed, would land beside the root folder.
  EXPECT_FALSE(fs::exists(fs::path(root_).parent_path() / "escape.txt"));
  EXPECT_EQ(Slurp(Real(save_)), "keep");

  // Names that merely contain dots are ordinary, and an empty path or a NUL byte is refused.
  EXPECT_TRUE(FileSystem::WriteAll(dir_ + "/..hidden", "x"));
  EXPECT_TRUE(FileSystem::WriteAll(dir_ + "/a...b", "x"));
  EXPECT_FALSE(FileSystem::WriteAll("", "x"));
  // The explicit length of 4 keeps the NUL and the b after it. A call that took the path as a C
  // string would stop at the NUL and create "/a", which the next check looks for.
  EXPECT_FALSE(FileSystem::WriteAll(dir_ + std::string("/a\0b", 4), "x"));
  EXPECT_FALSE(fs::exists(Real(dir_) + "/a"));
}

TEST_F(FileSystemTest, EveryOperationCanBeMadeToFail) {
  const std::string other = dir_ + "/other.binary";
  // One operation to break and a call that passes through it. WriteAllAtomic is listed under Open,
  // Write and Rename because a failure in each of these steps must leave the old file whole.
  struct Case {
    FileOp op;
    std::function<FileResult()> run;
    bool truncates = false;  // a plain write that fails has already emptied the file, as a real one would
  };
  const Case cases[] = {
      {FileOp::CreateDirectory, [&] { return FileSystem::CreateDirectory(dir_ + "/localData.binary.d"); }},
      {FileOp::Copy, [&] { return FileSystem::Copy(save_, other, true); }},
      {FileOp::Copy, [&] { return FileSystem::Copy(other, save_, true); }},  // either path matches
      {FileOp::Delete, [&] { return FileSystem::Delete(save_); }},
      {FileOp::Rename, [&] { return FileSystem::Rename(save_, other); }},
      {FileOp::Write, [&] { return FileSystem::WriteAll(save_, "new"); }, true},
      {FileOp::Write, [&] { return FileSystem::WriteAllAtomic(save_, "new"); }},
      {FileOp::Rename, [&] { return FileSystem::WriteAllAtomic(save_, "new"); }},
      {FileOp::Open, [&] { return FileSystem::WriteAllAtomic(save_, "new"); }},
      {FileOp::Open, [&] { return FileSystem::Copy(save_, other, true); }},
      {FileOp::Open, [&] { std::string s; return FileSystem::ReadAll(save_, s); }},
      {FileOp::Read, [&] { std::string s; return FileSystem::ReadAll(save_, s); }},
  };
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(i);
    // Both files are written anew for each case, since the second run of the case before may have
    // deleted, renamed or overwritten them.
    ASSERT_TRUE(FileSystem::WriteAll(save_, "old"));
    ASSERT_TRUE(FileSystem::WriteAll(other, "other"));

    // A fragment that does not occur in the paths changes nothing.
    FileSystem::InjectFailure(cases[i].op, "no-such-fragment");
    // The one failure is spent by the first run. The unmatched one above has no count and stays
    // armed, so the second run succeeds only if its fragment is really compared with the paths.
    FileSystem::InjectFailure(cases[i].op, "localData", 1);
    FileResult failed = cases[i].run();
    EXPECT_FALSE(failed);
    EXPECT_EQ(failed.error, "injected failure");
    EXPECT_EQ(Slurp(Real(save_)), cases[i].truncates ? "" : "old");
    EXPECT_EQ(Slurp(Real(other)), "other");
    EXPECT_EQ(SandboxRoot::TemporaryFiles(root_, dir_), 0u);

    EXPECT_TRUE(cases[i].run()) << "a count of 1 fails only once";
    // Drops the unmatched failure, which would otherwise still be armed in the next case.
    FileSystem::ClearFailures();
  }
}

TEST_F(FileSystemTest, ExistsFailuresAndUnlimitedCounts) {
  ASSERT_TRUE(FileSystem::WriteAll(save_, "x"));
  // Without a count the failure repeats until it is cleared, and it covers the file and the folder
  // checks alike.
  FileSystem::InjectFailure(FileOp::Exists, "files");
  for (int i = 0; i < 3; ++i) {
    EXPECT_FALSE(FileSystem::FileExists(save_));
    EXPECT_FALSE(FileSystem::DirectoryExists(dir_));
  }
  EXPECT_TRUE(FileSystem::DirectoryExists("/storage"));
  FileSystem::ClearFailures();
  EXPECT_TRUE(FileSystem::FileExists(save_));

  // The count is shared between paths: two different files use it up and the third write goes
  // through.
  FileSystem::InjectFailure(FileOp::Write, "", 2);
  EXPECT_FALSE(FileSystem::WriteAll(save_, "a"));
  EXPECT_FALSE(FileSystem::WriteAll(dir_ + "/b", "b"));
  EXPECT_TRUE(FileSystem::WriteAll(save_, "c"));
}

TEST_F(FileSystemTest, AtomicWriteReplacesOrLeavesTheOldFile) {
  ASSERT_TRUE(FileSystem::WriteAllAtomic(save_, "first"));  // no previous file
  EXPECT_EQ(Slurp(Real(save_)), "first");
  ASSERT_TRUE(FileSystem::WriteAllAtomic(save_, "second"));
  EXPECT_EQ(Slurp(Real(save_)), "second");
  // Two saves leave one entry, so neither left its temporary file behind.
  EXPECT_EQ(EntriesIn(dir_), 1u);

  // A stale temporary file from an interrupted save does not get in the way.
  ASSERT_TRUE(FileSystem::WriteAll(save_ + ".tmp", "stale"));
  ASSERT_TRUE(FileSystem::WriteAllAtomic(save_, "third"));
  EXPECT_EQ(Slurp(Real(save_)), "third");
  EXPECT_EQ(SandboxRoot::TemporaryFiles(root_, dir_), 1u);  // only the stale one

  // The target's folder is missing: nothing is created.
  EXPECT_FALSE(FileSystem::WriteAllAtomic("/missing/localData.binary", "x"));
  EXPECT_FALSE(fs::exists(Real("/missing")));
}

// Two copies of the game quitting together on one data folder write the same save at once:
// neither may lose its write to the other's temporary file.
TEST_F(FileSystemTest, TwoWritersOfOneFileNeverShareATemporaryFile) {
  // Both threads add to this counter, so it has to be atomic.
  std::atomic<int> failures{0};
  auto writer = [&](char fill) {
    for (int i = 0; i < 100; ++i)
      if (!FileSystem::WriteAllAtomic(save_, std::string(4096, fill))) ++failures;
  };
  std::thread first(writer, 'a'), second(writer, 'b');
  // Both writers must be done before the file is read and leftovers are counted.
  first.join();
  second.join();
  EXPECT_EQ(failures.load(), 0);
  const std::string content = Slurp(Real(save_));
  // Either writer may finish last, but the content must be entirely its own; a mixture of the two
  // matches neither string.
  EXPECT_TRUE(content == std::string(4096, 'a') || content == std::string(4096, 'b'));
  EXPECT_EQ(SandboxRoot::TemporaryFiles(root_, dir_), 0u);
}

TEST_F(FileSystemTest, CopyHonoursOverwriteAndNeverHalfWritesTheTarget) {
  const std::string backup = dir_ + "/localData_backup.binary";
  ASSERT_TRUE(FileSystem::WriteAll(save_, "save"));
  ASSERT_TRUE(FileSystem::WriteAll(backup, "old backup"));

  FileResult refused = FileSystem::Copy(save_, backup, false);
  EXPECT_FALSE(refused);
  EXPECT_FALSE(refused.error.empty());
  EXPECT_EQ(Slurp(Real(backup)), "old backup");

  ASSERT_TRUE(FileSystem::Copy(save_, backup, true));
  EXPECT_EQ(Slurp(Real(backup)), "save");
  EXPECT_EQ(Slurp(Real(save_)), "save");

  const std::string fresh = dir_ + "/fresh.binary";
  // Refusing to overwrite matters only when the target exists, so a new target is written.
  ASSERT_TRUE(FileSystem::Copy(save_, fresh, false));
  EXPECT_EQ(Slurp(Real(fresh)), "save");

  // No source: an error, and the old target is kept.
  EXPECT_FALSE(FileSystem::Copy(dir_ + "/none.binary", backup, true));
  EXPECT_EQ(Slurp(Real(backup)), "save");
  EXPECT_FALSE(FileSystem::Copy(dir_, backup, true));  // a folder is no source
  EXPECT_EQ(EntriesIn(dir_), 3u);                      // no temporary file left behind
}

TEST_F(FileSystemTest, DeleteRenameAndReadOfMissingFiles) {
  // Deleting a file that is not there counts as success.
  EXPECT_TRUE(FileSystem::Delete(dir_ + "/none.binary"));
  ASSERT_TRUE(FileSystem::WriteAll(save_, "x"));
  ASSERT_TRUE(FileSystem::Delete(save_));
  EXPECT_FALSE(FileSystem::FileExists(save_));

  const std::string tmp = save_ + ".tmp";
  ASSERT_TRUE(FileSystem::WriteAll(save_, "old"));
  ASSERT_TRUE(FileSystem::WriteAll(tmp, "new"));
  // Renaming onto an existing file replaces it, as saving through a temporary file requires. The
  // second attempt finds no source, fails and keeps the target.
  ASSERT_TRUE(FileSystem::Rename(tmp, save_));
  EXPECT_EQ(Slurp(Real(save_)), "new");
  EXPECT_FALSE(FileSystem::FileExists(tmp));
  EXPECT_FALSE(FileSystem::Rename(tmp, save_));
  EXPECT_EQ(Slurp(Real(save_)), "new");

  std::string out = "untouched";
  FileResult r = FileSystem::ReadAll(dir_ + "/none.binary", out);
  EXPECT_FALSE(r);
  EXPECT_NE(r.error.find("none.binary"), std::string::npos);
  EXPECT_EQ(out, "untouched");
  EXPECT_FALSE(FileSystem::ReadAll(dir_, out));  // a folder is not read as a file
  EXPECT_EQ(out, "untouched");

  // Creating a folder where a file stands fails; creating an existing folder does not.
  EXPECT_FALSE(FileSystem::CreateDirectory(save_ + "/sub"));
  EXPECT_FALSE(FileSystem::CreateDirectory(save_));
  EXPECT_TRUE(FileSystem::CreateDirectory(dir_));
}

TEST_F(FileSystemTest, WritabilityTest) {
  EXPECT_TRUE(FileSystem::IsDirectoryWritable(dir_));
  EXPECT_EQ(EntriesIn(dir_), 0u) << "the probe file is removed";
  EXPECT_FALSE(FileSystem::IsDirectoryWritable("/storage/sdcard0/Android"));
  ASSERT_TRUE(FileSystem::WriteAll(save_, "x"));
  EXPECT_FALSE(FileSystem::IsDirectoryWritable(save_));

  // The check opens a probe file in the folder and deletes it again, so a failure in either step
  // must make the answer false.
  FileSystem::InjectFailure(FileOp::Open, dir_, 1);
  EXPECT_FALSE(FileSystem::IsDirectoryWritable(dir_));
  FileSystem::InjectFailure(FileOp::Delete, dir_, 1);
  EXPECT_FALSE(FileSystem::IsDirectoryWritable(dir_));
  // The one entry is the save written above; the probe is gone even though its deletion was made
  // to fail once.
  EXPECT_EQ(EntriesIn(dir_), 1u) << "a failed probe leaves nothing behind";
  EXPECT_TRUE(FileSystem::IsDirectoryWritable(dir_));

  if (::geteuid() != 0) {  // permissions do not bind root
    ASSERT_TRUE(FileSystem::CreateDirectory("/locked"));
    // Without the write permission the folder can still be entered and listed, but no probe file
    // can be created in it.
    fs::permissions(Real("/locked"), fs::perms::owner_read | fs::perms::owner_exec);
    EXPECT_FALSE(FileSystem::IsDirectoryWritable("/locked"));
  }
}

TEST(FileSystemPaths, ParentAndCombine) {
  // A trailing separator does not count as an empty last name, and a doubled one is dropped whole,
  // so "/a//b" gives "/a" and not "/a/".
  const std::pair<const char*, const char*> parents[] = {
      {"/storage/emulated/0/files/localData.binary", "/storage/emulated/0/files"},
      {"/storage/emulated/0/files/", "/storage/emulated/0"},
      {"/storage", "/"},
      {"/", ""},
      {"localData.binary", ""},
      {"a/b", "a"},
      {"/a//b", "/a"},
      {"", ""},
  };
  for (const auto& [path, parent] : parents) EXPECT_EQ(FileSystem::ParentDirectory(path), parent) << path;

  // Exactly one separator ends up between two non-empty parts. A second part that starts with one
  // is still appended, unlike with the / operator of std::filesystem, where an absolute right side
  // replaces the left.
  const std::tuple<const char*, const char*, const char*> joins[] = {
      {"/data/files", "localData.binary", "/data/files/localData.binary"},
      {"/data/files/", "localData.binary", "/data/files/localData.binary"},
      {"/data/files", "/etc/passwd", "/data/files/etc/passwd"},  // never leaves `a`
      {"/", "storage", "/storage"},
      {"", "b", "b"},
      {"a", "", "a"},
  };
  for (const auto& [a, b, joined] : joins) EXPECT_EQ(FileSystem::Combine(a, b), joined) << a << " + " << b;
  EXPECT_EQ(FileSystem::DirectorySeparator(), '/');
}

}  // namespace
