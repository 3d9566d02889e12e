// A fresh temporary folder that the file layer treats as the device's root, for tests that
// read and write the phone's folders.
#pragma once
#include <cstddef>
#include <string>

class SandboxRoot {
public:
  // Makes <tmp>/<prefix>-XXXXXX and roots the file layer there; empty on failure.
  static std::string Create(const std::string& prefix);
  // Clears injected failures, unroots the file layer and removes the folder.
  static void Remove(const std::string& root);
  // How many temporary files of atomic writes (".tmp" in the name) lie in the device
  // folder `gameFolder` under `root`.
  static size_t TemporaryFiles(const std::string& root, const std::string& gameFolder);
};
