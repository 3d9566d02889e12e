/*
 * Keeps one process-wide record of device facts behind a single lock and works out what is missing
 * on demand: folders and language from the environment, the identifier from a file. Setters
 * overwrite the record, and an override stored there wins over the environment or the file. The
 * identifier is looked up in the data folder and then cached, so the folder has to be chosen
 * before the identifier is first asked for. Folders and files are reached through FileSystem, so
 * its path rules and injected failures apply here too.
 */
#include "platform/Device.h"

#include <pwd.h>
#include <unistd.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <random>

#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {

const char* const kDefaultApplicationId = "com.spacegame.idle";
const char* const kIdFile = "device_id";
constexpr size_t kIdLength = 32;

struct State {
  std::string dataDirectory;  // empty: the desktop default
  // Unset means not loaded yet. An empty string is a valid override, so it cannot serve as the
  // mark for that.
  std::optional<std::string> uniqueId;
  std::optional<Device::SystemLanguage> language;
  std::string applicationId = kDefaultApplicationId;
  bool installed = false;
  float dpi = 0.0f;
};

// Recursive because locked methods nest: UniqueIdentifier holds it while LoadOrMakeIdentifier
// calls DataDirectory, which locks again. A plain mutex would deadlock there.
std::recursive_mutex g_mutex;
State g_state;

// Resolves against the current directory, then by text alone, without following links: in /home/u,
// "saves/../data/" becomes "/home/u/data". FileSystem refuses paths with "..", so those have to go
// before a folder reaches it.
std::string Normalised(const std::string& path) {
  std::error_code ec;
  std::filesystem::path p = std::filesystem::absolute(path, ec);
  if (ec) p = path;
  std::string s = p.lexically_normal().string();
  while (s.size() > 1 && s.back() == '/') s.pop_back();
  return s;
}

std::string HomeDirectory() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = ::getpwuid(::getuid()); pw && pw->pw_dir && *pw->pw_dir) return pw->pw_dir;
  return "/tmp";
}

std::string DefaultDataDirectory() {
  const char* xdg = std::getenv("XDG_DATA_HOME");
  std::string base = (xdg && xdg[0] == '/') ? std::string(xdg) : HomeDirectory() + "/.local/share";
  return Normalised(base + "/spacegame");
}

// Creates the folder when it is missing (also after a test removed it).
void Ensure(const std::string& folder) {
  if (FileSystem::DirectoryExists(folder)) return;
  FileResult made = FileSystem::CreateDirectory(folder);
  if (!made) Log::Warn("cannot create data folder ", folder, ": ", made.error);
}

// Each draw supplies up to eight digits, lowest four bits first, so 32 digits take four draws; a
// draw of 0x2f adds "f2000000".
std::string NewIdentifier() {
  static const char* const hex = "0123456789abcdef";
  std::random_device device;
  std::string id;
  while (id.size() < kIdLength) {
    unsigned int bits = device();
    for (int i = 0; i < 8 && id.size() < kIdLength; ++i, bits >>= 4) id += hex[bits & 15u];
  }
  return id;
}

bool IsIdentifier(const std::string& text) {
  if (text.size() != kIdLength) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

std::string LoadOrMakeIdentifier() {
  const std::string path = FileSystem::Combine(Device::DataDirectory(), kIdFile);
  if (FileSystem::FileExists(path)) {
    std::string text;
    FileResult read = FileSystem::ReadAll(path, text);
    if (!read) {
      // Keep the file: a passing read error must not change the device's identity.
      Log::Error("cannot read the device identifier: ", read.error);
      // UniqueIdentifier caches this value, so the file is not tried again unless ResetForTests
      // clears the cache.
      return NewIdentifier();
    }
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back()))) text.pop_back();
    if (IsIdentifier(text)) return text;
    Log::Warn("malformed device identifier file, making a new identifier");
  }
  std::string id = NewIdentifier();
  // The newline makes the file 33 bytes long; trimming after the read brings it back to the 32
  // that IsIdentifier demands. When the write fails, the identifier still serves this session.
  FileResult written = FileSystem::WriteAllAtomic(path, id + "\n");
  if (!written) Log::Error("cannot keep the device identifier: ", written.error);
  return id;
}

}  // namespace

void Device::SetDataDirectory(const std::string& path) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_state.dataDirectory = path.empty() ? std::string() : Normalised(path);
}

std::string Device::DataDirectory() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  std::string folder = g_state.dataDirectory.empty() ? DefaultDataDirectory() : g_state.dataDirectory;
  Ensure(folder);
  return folder;
}

std::string Device::PersistentDataPath() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  std::string folder = FileSystem::Combine(DataDirectory(), "persistent");
  Ensure(folder);
  return folder;
}

std::string Device::UniqueIdentifier() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  if (!g_state.uniqueId) g_state.uniqueId = LoadOrMakeIdentifier();
  return *g_state.uniqueId;
}

void Device::SetUniqueIdentifierForTests(const std::string& id) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_state.uniqueId = id;
}

// Looks at the first two characters only. Just the locale's side is lowered, so a prefix must be
// two lower-case letters. "C" is too short and gives Other.
Device::SystemLanguage Device::LanguageFromLocale(const std::string& locale) {
  auto starts = [&](const char* prefix) {
    return locale.size() >= 2 && std::tolower(static_cast<unsigned char>(locale[0])) == prefix[0] &&
           std::tolower(static_cast<unsigned char>(locale[1])) == prefix[1];
  };
  if (starts("fr")) return SystemLanguage::French;
  if (starts("en")) return SystemLanguage::English;
  return SystemLanguage::Other;
}

Device::SystemLanguage Device::Language() {
  {
    std::lock_guard<std::recursive_mutex> lock(g_mutex);
    if (g_state.language) return *g_state.language;
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    const char* value = std::getenv(name);
    // The first non-empty variable settles it even when it maps to Other: LC_ALL=C with
    // LANG=fr_FR.UTF-8 gives Other. The result is not stored, so each call reads the environment
    // afresh.
    if (value && *value) return LanguageFromLocale(value);
  }
  return SystemLanguage::Other;
}

void Device::SetLanguageForTests(SystemLanguage language) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_state.language = language;
}

std::string Device::ApplicationIdentifier() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  return g_state.applicationId;
}

void Device::SetApplicationIdentifier(const std::string& id) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_state.applicationId = id;
}

bool Device::RunsAsInstalledApp() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  return g_state.installed;
}

void Device::SetRunsAsInstalledApp(bool installed) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_state.installed = installed;
}

float Device::Dpi() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  return g_state.dpi;
}

void Device::SetDpi(float dpi) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_state.dpi = dpi;
}

void Device::ResetForTests() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Replacing the whole State also resets any field added later, as long as its default
  // initialiser is the start-up value. Files on disk stay.
  g_state = State{};
}
