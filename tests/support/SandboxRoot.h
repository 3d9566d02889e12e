// A fresh temporary folder that the file layer treats as the device's root, for tests that
// read and write the phone's folders.
#pragma once
#include <string>

class SandboxRoot {
public:
  // Makes <tmp>/<prefix>-XXXXXX and roots the file layer there; empty on failure.
  static std::string Create(const std::string& prefix);
  // Clears injected failures, unroots the file layer and removes the folder.
  static void Remove(const std::string& root);
};
