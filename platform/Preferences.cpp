/*
 * Keeps texts and integers in a map in memory and moves them to and from one JSON file as a whole.
 * Reads and writes of keys take the same mutex and first make sure the file has been loaded, so
 * the load happens once, on the first access. Changes touch only the map; saving rebuilds the full
 * document from it and replaces the file. Texts that JSON cannot hold travel as hex and are turned
 * back into bytes on load.
 */
#include "platform/Preferences.h"

#include <limits>
#include <map>
#include <mutex>
#include <nlohmann/json.hpp>
#include <variant>

#include "platform/Device.h"
#include "platform/FileSystem.h"
#include "platform/Log.h"

namespace {

using Value = std::variant<std::string, int>;

const char* const kFileName = "preferences.json";
// A text that is not valid UTF-8 cannot be a JSON string; it is kept as {"bytes": "<hex>"}.
const char* const kBytesKey = "bytes";

// Guards the variables below. Being recursive, it lets a thread that already holds it enter
// another locking method.
std::recursive_mutex g_mutex;
std::map<std::string, Value> g_values;
bool g_loaded = false;
int g_saveCount = 0;

// Decodes each sequence from its lead byte: E2 82 AC has two continuation bytes and gives 0x20AC.
// Lead bytes C0 and C1 are refused because they could only begin overlong forms. An empty text is
// valid.
bool IsValidUtf8(const std::string& s) {
  size_t i = 0;
  while (i < s.size()) {
    unsigned char c = static_cast<unsigned char>(s[i]);
    size_t extra = 0;
    unsigned int cp = 0;
    if (c < 0x80) {
      ++i;
      continue;
    } else if (c >= 0xC2 && c <= 0xDF) {
      extra = 1, cp = c & 0x1Fu;
    } else if (c >= 0xE0 && c <= 0xEF) {
      extra = 2, cp = c & 0x0Fu;
    } else if (c >= 0xF0 && c <= 0xF4) {
      extra = 3, cp = c & 0x07u;
    } else {
      return false;
    }
    // Stops before reading past the end when a sequence is cut short: two bytes left with two
    // continuation bytes expected fails. The subtraction cannot wrap, as i is below the size.
    if (s.size() - i <= extra) return false;
    for (size_t k = 1; k <= extra; ++k) {
      unsigned char cc = static_cast<unsigned char>(s[i + k]);
      if ((cc & 0xC0u) != 0x80u) return false;
      cp = (cp << 6) | (cc & 0x3Fu);
    }
    // Refuses overlong forms, surrogates and values past 0x10FFFF. E0 80 80, for example, decodes
    // to 0, which is below 0x800.
    if ((extra == 2 && (cp < 0x800 || (cp >= 0xD800 && cp <= 0xDFFF))) || (extra == 3 && (cp < 0x10000 || cp > 0x10FFFF)))
      return false;
    i += extra + 1;
  }
  return true;
}

std::string ToHex(const std::string& s) {
  static const char* const hex = "0123456789abcdef";
  std::string out;
  out.reserve(s.size() * 2);
  // The bytes must be unsigned here: a negative char would index outside the digit table.
  for (unsigned char c : s) {
    out += hex[c >> 4];
    out += hex[c & 15u];
  }
  return out;
}

// Leaves out untouched on failure, since the bytes are gathered aside first. "4a" gives 4 * 16 +
// 10 = 74; an empty text succeeds with no bytes.
bool FromHex(const std::string& s, std::string& out) {
  auto digit = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
  };
  if (s.size() % 2 != 0) return false;
  std::string bytes;
  bytes.reserve(s.size() / 2);
  for (size_t i = 0; i < s.size(); i += 2) {
    int hi = digit(s[i]), lo = digit(s[i + 1]);
    if (hi < 0 || lo < 0) return false;
    bytes += static_cast<char>(hi * 16 + lo);
  }
  out = std::move(bytes);
  return true;
}

// A whole number of the JSON that fits an int.
bool AsInt(const nlohmann::json& item, int& out) {
  // Unsigned numbers come first because the integer test below accepts them too, and a huge one
  // would wrap when read as a signed long long.
  if (item.is_number_unsigned()) {
    auto u = item.get<unsigned long long>();
    if (u > static_cast<unsigned long long>(std::numeric_limits<int>::max())) return false;
    out = static_cast<int>(u);
    return true;
  }
  // Numbers written with a fraction, such as 3.0, are refused here.
  if (!item.is_number_integer()) return false;
  auto v = item.get<long long>();
  if (v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()) return false;
  out = static_cast<int>(v);
  return true;
}

// A write killed mid-way leaves its temporary file beside the store: the next start (the
// load) or write removes it.
void RemoveLeftTemporaries(const std::string& path) {
  if (const int removed = FileSystem::RemoveLeftTemporaries(path); removed > 0)
    Log::Info("removed ", removed, " temporary file(s) of an interrupted write of ", path);
}

void LoadLocked() {
  // Set before reading, so a missing or unreadable file is not tried again on every access.
  g_loaded = true;
  g_values.clear();
  const std::string path = Preferences::FilePath();
  RemoveLeftTemporaries(path);
  if (!FileSystem::FileExists(path)) return;
  std::string text;
  FileResult read = FileSystem::ReadAll(path, text);
  if (!read) {
    Log::Error("cannot read preferences: ", read.error);
    return;
  }
  // With exceptions turned off, a syntax error comes back as a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object()) {
    Log::Error("corrupt preferences file ", path, ", starting with empty preferences");
    return;
  }
  // Entries are judged one by one, so an unreadable value costs only its own key.
  for (const auto& [key, item] : doc.items()) {
    if (item.is_string()) {
      g_values[key] = item.get<std::string>();
    } else if (int number = 0; AsInt(item, number)) {
      g_values[key] = number;
    } else if (std::string bytes; item.is_object() && item.size() == 1 && item.contains(kBytesKey) &&
                                  item[kBytesKey].is_string() && FromHex(item[kBytesKey].get<std::string>(), bytes)) {
      g_values[key] = std::move(bytes);
    } else {
      Log::Warn("preferences: ignoring the unreadable value of \"", key, "\"");
    }
  }
}

void EnsureLoaded() {
  if (!g_loaded) LoadLocked();
}

}  // namespace

void Preferences::SetString(const std::string& key, const std::string& value) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  EnsureLoaded();
  g_values[key] = value;
}

std::string Preferences::GetString(const std::string& key, const std::string& fallback) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  EnsureLoaded();
  auto it = g_values.find(key);
  if (it == g_values.end()) return fallback;
  // Null when the key holds an integer, which leads to the fallback.
  const std::string* text = std::get_if<std::string>(&it->second);
  return text ? *text : fallback;
}

void Preferences::SetInt(const std::string& key, int value) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  EnsureLoaded();
  g_values[key] = value;
}

int Preferences::GetInt(const std::string& key, int fallback) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  EnsureLoaded();
  auto it = g_values.find(key);
  if (it == g_values.end()) return fallback;
  const int* number = std::get_if<int>(&it->second);
  return number ? *number : fallback;
}

bool Preferences::HasKey(const std::string& key) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  EnsureLoaded();
  return g_values.count(key) != 0;
}

void Preferences::DeleteKey(const std::string& key) {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  EnsureLoaded();
  g_values.erase(key);
}

void Preferences::DeleteAll() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Counts as loaded, or the next access would read the old keys back. The file itself keeps them
  // until a save.
  g_loaded = true;
  g_values.clear();
}

bool Preferences::Save() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  // Without this, a save made before any other access would write an empty store over the file.
  EnsureLoaded();
  nlohmann::json doc = nlohmann::json::object();
  for (const auto& [key, value] : g_values) {
    if (const int* number = std::get_if<int>(&value)) {
      doc[key] = *number;
    } else {
      const std::string& text = std::get<std::string>(value);
      if (IsValidUtf8(text))
        doc[key] = text;
      else
        doc[key] = nlohmann::json{{kBytesKey, ToHex(text)}};
    }
  }
  std::string text;
  try {
    // Dumping throws on invalid UTF-8. Values were checked above but keys were not, so such a key
    // ends here and the existing file stays as it was.
    text = doc.dump(1, '\t') + "\n";
  } catch (const std::exception& e) {
    Log::Error("cannot encode preferences: ", e.what());
    return false;
  }
  const std::string path = FilePath();
  RemoveLeftTemporaries(path);
  FileResult written = FileSystem::WriteAllAtomic(path, text);
  if (!written) {
    Log::Error("cannot save preferences: ", written.error);
    return false;
  }
  // Reached only after a successful write, so failed saves are not counted.
  ++g_saveCount;
  return true;
}

// Reads the file even when it was loaded before, discarding changes not yet saved.
void Preferences::Load() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  LoadLocked();
}

std::string Preferences::FilePath() { return FileSystem::Combine(Device::DataDirectory(), kFileName); }

int Preferences::SaveCount() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  return g_saveCount;
}

void Preferences::ResetForTests() {
  std::lock_guard<std::recursive_mutex> lock(g_mutex);
  g_values.clear();
  g_loaded = true;
  g_saveCount = 0;
}
