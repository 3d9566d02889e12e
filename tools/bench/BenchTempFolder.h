// A fresh folder of its own in the temporary folder for one benchmark run, removed with it,
// so that two copies of a benchmark running at once never share a save.
#pragma once
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <system_error>

class BenchTempFolder {
public:
  explicit BenchTempFolder(const std::string& prefix) {
    std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
    if (::mkdtemp(pattern.data())) path_ = pattern;
  }
  ~BenchTempFolder() {
    std::error_code ignored;
    if (!path_.empty()) std::filesystem::remove_all(path_, ignored);
  }
  BenchTempFolder(const BenchTempFolder&) = delete;
  BenchTempFolder& operator=(const BenchTempFolder&) = delete;

  const std::string& path() const { return path_; }
  // Empties the folder for the next repetition.
  void Clear() const {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(path_, ignored)) std::filesystem::remove_all(entry.path(), ignored);
  }

private:
  std::string path_;
};
