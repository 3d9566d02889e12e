/*
 * Checks the platform layer's device data, its opening of web addresses and its social SDK
 * start-up through their static calls. Because that state is static and outlasts a test, the
 * fixtures reset it before and after each one. Device tests also run in a sandbox folder: a path
 * such as "/data" given to Device or FileSystem lands below root_, and the tests look there with
 * std::filesystem. Environment changes go through a guard object that undoes them when it leaves
 * scope.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <thread>

#include "platform/Application.h"
#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"
#include "platform/SocialSdk.h"
#include "support/SandboxRoot.h"

namespace {

namespace fs = std::filesystem;

// Sets environment variables for one test and puts the old values back.
class EnvGuard {
public:
  void Set(const char* name, const char* value) {
    // Only the first call for a name saves its value. A test may set the same variable several
    // times, and a later save would record the test's own value as the old one.
    if (!saved_.count(name)) {
      const char* old = std::getenv(name);
      // The text is copied because a later setenv or unsetenv may invalidate the pointer from
      // getenv. A nullopt records that the variable did not exist, so the destructor removes it
      // instead of leaving it empty.
      saved_[name] = old ? std::optional<std::string>(old) : std::nullopt;
    }
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~EnvGuard() {
    for (const auto& [name, value] : saved_) {
      if (value)
        ::setenv(name.c_str(), value->c_str(), 1);
      else
        ::unsetenv(name.c_str());
    }
  }

private:
  std::map<std::string, std::optional<std::string>> saved_;
};

class DeviceTest : public ::testing::Test {
protected:
  void SetUp() override {
    root_ = SandboxRoot::Create("device-test");
    // A fatal failure here skips the test body, so no test goes on without a sandbox.
    ASSERT_FALSE(root_.empty());
    Device::ResetForTests();
    Device::SetDataDirectory("/data");
  }
  void TearDown() override {
    Device::ResetForTests();
    SandboxRoot::Remove(root_);
  }
  std::string root_;
};

bool IsHexId(const std::string& id) {
  return id.size() == 32 && id.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST_F(DeviceTest, DataFoldersAreCreatedOnDemand) {
  // The path is normalised: "." is dropped, "x/.." cancels out and the trailing slash goes,
  // leaving /games/spacegame.
  Device::SetDataDirectory("/games/./x/../spacegame/");
  EXPECT_EQ(Device::DataDirectory(), "/games/spacegame");
  EXPECT_TRUE(fs::is_directory(root_ + "/games/spacegame"));
  EXPECT_EQ(Device::PersistentDataPath(), "/games/spacegame/persistent");
  EXPECT_TRUE(fs::is_directory(root_ + "/games/spacegame/persistent"));
  EXPECT_TRUE(FileSystem::IsDirectoryWritable(Device::PersistentDataPath()));

  EnvGuard env;
  env.Set("HOME", "/home/player");
  Device::SetDataDirectory("");
  env.Set("XDG_DATA_HOME", "/xdg");
  // The environment is read at each query: the answers below change with the variables alone, with
  // no setter or reset between them.
  EXPECT_EQ(Device::DataDirectory(), "/xdg/spacegame");
  // A relative XDG_DATA_HOME counts as unset, so the folder falls back to .local/share below HOME.
  env.Set("XDG_DATA_HOME", "relative/ignored");
  EXPECT_EQ(Device::DataDirectory(), "/home/player/.local/share/spacegame");
  env.Set("XDG_DATA_HOME", nullptr);
  EXPECT_EQ(Device::DataDirectory(), "/home/player/.local/share/spacegame");
  EXPECT_TRUE(fs::is_directory(root_ + "/home/player/.local/share/spacegame"));
}

TEST_F(DeviceTest, UniqueIdentifierIsMadeOnceAndKept) {
  const std::string id = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(id)) << id;
  EXPECT_EQ(Device::UniqueIdentifier(), id);
  std::string stored;
  ASSERT_TRUE(FileSystem::ReadAll("/data/device_id", stored));
  EXPECT_EQ(stored, id + "\n");

  // A new session on the same device reads it back.
  Device::ResetForTests();
  Device::SetDataDirectory("/data");
  EXPECT_EQ(Device::UniqueIdentifier(), id);

  // Another data folder is another installation.
  Device::ResetForTests();
  Device::SetDataDirectory("/other");
  const std::string other = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(other));
  EXPECT_NE(other, id);

  Device::SetUniqueIdentifierForTests("");
  EXPECT_EQ(Device::UniqueIdentifier(), "");
  Device::SetUniqueIdentifierForTests("fixed");
  EXPECT_EQ(Device::UniqueIdentifier(), "fixed");
  ASSERT_TRUE(FileSystem::ReadAll("/other/device_id", stored));
  EXPECT_EQ(stored, other + "\n") << "a test identifier is never written";
}

TEST_F(DeviceTest, DamagedOrUnreadableIdentifierFile) {
  ASSERT_TRUE(FileSystem::CreateDirectory("/data"));
  // Nine characters that are not all hex digits fail the format, so a new identifier is made and
  // overwrites the file.
  ASSERT_TRUE(FileSystem::WriteAll("/data/device_id", "not an id"));
  LogCapture cap;
  const std::string fresh = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(fresh));
  EXPECT_TRUE(cap.Contains("malformed device identifier"));
  std::string stored;
  ASSERT_TRUE(FileSystem::ReadAll("/data/device_id", stored));
  EXPECT_EQ(stored, fresh + "\n");

  // A read error must not replace the device's identity on disk.
  Device::ResetForTests();
  Device::SetDataDirectory("/data");
  // The lookup below uses up this one failure, so the test's own ReadAll afterwards succeeds. The
  // identifier handed out meanwhile is well formed but lasts for the session only; the file keeps
  // the earlier one.
  FileSystem::InjectFailure(FileOp::Read, "device_id", 1);
  const std::string session = Device::UniqueIdentifier();
  EXPECT_TRUE(IsHexId(session));
  EXPECT_NE(session, fresh);
  ASSERT_TRUE(FileSystem::ReadAll("/data/device_id", stored));
  EXPECT_EQ(stored, fresh + "\n");
}

TEST_F(DeviceTest, LanguageFromTheLocale) {
  using L = Device::SystemLanguage;
  // Only the language part decides, in either case: "FR_ca" is French whatever its region,
  // encoding or modifier. A real language other than French and English, such as German, gives
  // Other.
  const std::pair<const char*, L> table[] = {
      {"fr_FR.UTF-8", L::French}, {"fr", L::French},       {"FR_ca", L::French},     {"fr_BE@euro", L::French},
      {"en_US.UTF-8", L::English}, {"en_GB", L::English},  {"C", L::Other},          {"POSIX", L::Other},
      {"C.UTF-8", L::Other},       {"de_DE.UTF-8", L::Other}, {"", L::Other},        {"f", L::Other},
  };
  for (const auto& [locale, language] : table) EXPECT_EQ(Device::LanguageFromLocale(locale), language) << locale;

  EnvGuard env;
  env.Set("LC_ALL", "fr_FR.UTF-8");
  env.Set("LC_MESSAGES", "de_DE.UTF-8");
  env.Set("LANG", "en_US.UTF-8");
  EXPECT_EQ(Device::Language(), L::French);
  env.Set("LC_ALL", "");  // empty means unset
  // The first variable that is set decides, in the order LC_ALL, LC_MESSAGES, LANG. German in
  // LC_MESSAGES gives Other; the search does not go on to the English in LANG.
  EXPECT_EQ(Device::Language(), L::Other);
  env.Set("LC_MESSAGES", nullptr);
  EXPECT_EQ(Device::Language(), L::English);
  env.Set("LANG", nullptr);
  EXPECT_EQ(Device::Language(), L::Other);
  Device::SetLanguageForTests(L::French);
  EXPECT_EQ(Device::Language(), L::French);
}

TEST_F(DeviceTest, SettingsAndTheirDefaults) {
  EXPECT_EQ(Device::ApplicationIdentifier(), "com.spacegame.idle");
  EXPECT_FALSE(Device::RunsAsInstalledApp());
  EXPECT_EQ(Device::Dpi(), 0.0f);
  Device::SetApplicationIdentifier("com.other");
  Device::SetRunsAsInstalledApp(true);
  Device::SetDpi(320.0f);
  EXPECT_EQ(Device::ApplicationIdentifier(), "com.other");
  EXPECT_TRUE(Device::RunsAsInstalledApp());
  EXPECT_EQ(Device::Dpi(), 320.0f);
  Device::ResetForTests();
  EXPECT_EQ(Device::ApplicationIdentifier(), "com.spacegame.idle");
  EXPECT_FALSE(Device::RunsAsInstalledApp());
}

class ApplicationTest : public ::testing::Test {
protected:
  void SetUp() override { Application::ResetForTests(); }
  void TearDown() override { Application::ResetForTests(); }
};

TEST_F(ApplicationTest, OnlyWebAddressesAreOpened) {
  LogCapture cap;
  // An allowed scheme is not enough: a leading space or a line break inside an https address also
  // gets it refused.
  for (const std::string bad : {"file:///etc/passwd", "javascript:alert(1)", "--help", "", "ftp://host/x",
                                " https://host", "https://host/\nsecond line"}) {
    EXPECT_FALSE(Application::OpenURL(bad)) << bad;
  }
  // The address is logged before the verdict, so refused ones show up in the log too.
  EXPECT_TRUE(cap.Contains("opening url: file:///etc/passwd"));
  EXPECT_TRUE(cap.Contains("refused"));
  EXPECT_TRUE(Application::OpenedUrls().empty());

  EXPECT_TRUE(Application::OpenURL("https://example.org/page?x=1"));
  // The scheme is matched without regard to case, yet the address is recorded as it was given.
  EXPECT_TRUE(Application::OpenURL("HTTP://example.org"));
  EXPECT_TRUE(cap.Contains("opening url: https://example.org/page?x=1"));
  EXPECT_EQ(Application::OpenedUrls(), (std::vector<std::string>{"https://example.org/page?x=1", "HTTP://example.org"}));

  // The list keeps the latest 32. With the two above, 42 addresses are opened and the oldest ten
  // drop out: those two and numbers 0 to 7, which leaves 8 at the front.
  for (int i = 0; i < 40; ++i) Application::OpenURL("https://example.org/" + std::to_string(i));
  const auto urls = Application::OpenedUrls();
  ASSERT_EQ(urls.size(), 32u);
  EXPECT_EQ(urls.front(), "https://example.org/8");
  EXPECT_EQ(urls.back(), "https://example.org/39");
}

TEST_F(ApplicationTest, TheOpenerGetsTheAddressAsOneArgumentWithoutAShell) {
  std::string pattern = (fs::temp_directory_path() / "opener-test-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  const fs::path out = dir / "args.txt";
  {
    std::ofstream script(dir / "xdg-open");
    script << "#!/bin/sh\nprintf '%s|%s' \"$#\" \"$1\" > '" << (dir / "partial").string() << "'\nmv '"
           << (dir / "partial").string() << "' '" << out.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  EnvGuard env;
  // The test folder comes first so that its xdg-open is found before an installed one; the system
  // folders stay because the script needs mv.
  env.Set("PATH", (dir.string() + ":/usr/bin:/bin").c_str());

  const std::string url = "https://example.org/a b;touch pwned$(id)`id`&x=1";
  Application::SetExternalOpenerEnabled(true);
  ASSERT_TRUE(Application::OpenURL(url));
  // The opener may still be running when OpenURL returns, so this polls for up to 500 times 10 ms,
  // about five seconds.
  for (int i = 0; i < 500 && !fs::exists(out); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  ASSERT_TRUE(fs::exists(out)) << "the opener did not run";
  std::ifstream in(out);
  std::stringstream got;
  got << in.rdbuf();
  EXPECT_EQ(got.str(), "1|" + url);
  EXPECT_FALSE(fs::exists("pwned"));
  std::error_code ec;
  fs::remove_all(dir, ec);
}

TEST(SocialSdk, InitialisationCompletesOnTheNextPump) {
  SocialSdk::ResetForTests();
  LogCapture cap;
  SocialSdk::ActivateApp();
  EXPECT_EQ(SocialSdk::ActivationCount(), 0);
  EXPECT_TRUE(cap.Contains("before initialisation"));

  int calls = 0;
  bool initialisedInCallback = false;
  // Init only queues the callback; Pump runs it. The SDK already counts as initialised inside it,
  // so ActivateApp works there.
  SocialSdk::Init([&] {
    ++calls;
    initialisedInCallback = SocialSdk::IsInitialized();
    SocialSdk::ActivateApp();
  });
  SocialSdk::Init(nullptr);  // a second request while pending
  EXPECT_TRUE(cap.Contains("already pending"));
  EXPECT_FALSE(SocialSdk::IsInitialized());
  EXPECT_EQ(calls, 0);

  SocialSdk::Pump();
  EXPECT_TRUE(SocialSdk::IsInitialized());
  EXPECT_TRUE(initialisedInCallback);
  // The null request made while pending did not displace the first callback.
  EXPECT_EQ(calls, 1);
  // This is the callback's activation alone; the early one was dropped, not held until
  // initialisation.
  EXPECT_EQ(SocialSdk::ActivationCount(), 1);
  SocialSdk::Pump();
  EXPECT_EQ(calls, 1) << "a completion is delivered once";

  // Even now the callback waits for the next Pump and does not run inside Init.
  SocialSdk::Init([&] { ++calls; });  // already initialised: logged, still called back
  EXPECT_TRUE(cap.Contains("already initialised"));
  EXPECT_EQ(calls, 1);
  SocialSdk::Pump();
  EXPECT_EQ(calls, 2);

  SocialSdk::ResetForTests();
  EXPECT_FALSE(SocialSdk::IsInitialized());
  EXPECT_EQ(SocialSdk::ActivationCount(), 0);
}

}  // namespace
