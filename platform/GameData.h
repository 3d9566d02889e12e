// Where the game's authored tables (texts, sounds, animation data...) are read from, and the
// start-up check that every table the game needs is there and readable.
#pragma once
#include <string>
#include <vector>

// The data folder is, in this order:
//   1. the folder set with SetFolder (the game's --game-data DIR; tests set the source tree's);
//   2. "data" beside the executable (the build tree, where the build copies data/);
//   3. the installed layout relative to the executable, "../share/spacegame/data" for a
//      `cmake --install` prefix, so a moved or installed game finds its data too.
// Nothing is compiled in as an absolute path.
class GameData {
public:
  GameData() = delete;

  // Uses `folder` from now on; empty goes back to looking beside the executable.
  static void SetFolder(const std::string& folder);
  // The data folder, resolved once (until SetFolder); empty when none was found.
  static std::string Folder();
  // `relative` inside the data folder, e.g. Path("sounds.json").
  static std::string Path(const std::string& relative);

  // The candidates beside an executable in `executableFolder`, in the order they are tried.
  static std::vector<std::string> CandidatesBeside(const std::string& executableFolder);
  // The folder of the running executable; empty when it can't be told.
  static std::string ExecutableFolder();

  // A data file (or a folder of "*.json" files) the game cannot start without. Declared
  // next to the code that reads it, as a static:
  //   const GameData::Required kSoundTable("sounds.json");
  struct Required {
    explicit Required(const char* relative);
  };
  // The declared files and folders, in declaration order.
  static const std::vector<std::string>& RequiredFiles();
  // Checks that the data folder exists and that every required file is a readable JSON
  // text. Returns what is wrong (naming the file and the folder), or the empty text.
  static std::string CheckRequired();
};
