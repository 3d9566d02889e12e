// What the game knows about the device it runs on: its data folders, its unique
// identifier, the system language, the application identifier and the screen density.
#pragma once
#include <string>

class Device {
public:
  // The folder given by --data-dir. Empty (the default) means the desktop's data folder:
  // $XDG_DATA_HOME (when absolute) or ~/.local/share, followed by "/spacegame".
  // Relative paths and ".." components are resolved when the folder is set.
  static void SetDataDirectory(const std::string& path);
  // The data folder; created (through FileSystem) the first time it is asked for.
  static std::string DataDirectory();
  // The platform's persistent data folder: DataDirectory() + "/persistent", created on demand.
  static std::string PersistentDataPath();

  // 32 lowercase hex digits, made once and kept in DataDirectory()/"device_id".
  // A missing or malformed file gets a new identifier. A file that exists but cannot be
  // read is left alone, and this session uses a fresh identifier kept only in memory.
  static std::string UniqueIdentifier();
  // Replaces the identifier for this session only (the file is not written); "" is kept
  // as an empty identifier.
  static void SetUniqueIdentifierForTests(const std::string& id);

  enum class SystemLanguage { English, French, Other };
  // From the first non-empty of LC_ALL, LC_MESSAGES and LANG: "fr..." is French,
  // "en..." English (case ignored), anything else (or nothing) Other.
  static SystemLanguage Language();
  static void SetLanguageForTests(SystemLanguage language);
  // The mapping used by Language(), for a locale name such as "fr_FR.UTF-8".
  static SystemLanguage LanguageFromLocale(const std::string& locale);

  // "com.spacegame.idle" unless changed.
  static std::string ApplicationIdentifier();
  static void SetApplicationIdentifier(const std::string& id);

  // Whether the game runs as the installed application on a phone (false on the desktop).
  static bool RunsAsInstalledApp();
  static void SetRunsAsInstalledApp(bool installed);

  // Screen density in dots per inch, 0 when unknown.
  static float Dpi();
  static void SetDpi(float dpi);

  // Back to the state at start-up: default data folder, identifier read again from its
  // file, language from the environment, default application identifier, desktop, dpi 0.
  static void ResetForTests();
};
