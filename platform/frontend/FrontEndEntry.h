// The front end's shared module: the one function the game looks up in it, and the table of
// the front end's functions it hands back (see FrontEndLoader).
#pragma once
#include <cstddef>
#include <string>

#include "platform/frontend/FrontEnd.h"

struct FrontEndFunctions {
  // The sizes the module was built with: a module of another build of the game is refused.
  size_t tableSize = sizeof(FrontEndFunctions);
  size_t optionsSize = sizeof(WindowOptions);

  bool (*OpenWindow)(const WindowOptions&) = nullptr;
  bool (*OpenOffscreen)(int, int) = nullptr;
  bool (*isOpen)() = nullptr;
  bool (*hasWindow)() = nullptr;
  bool (*PumpEvents)() = nullptr;
  void (*DrawFrame)() = nullptr;
  bool (*SaveScreenshot)(const std::string&) = nullptr;
  int (*targetWidth)() = nullptr;
  int (*targetHeight)() = nullptr;
  double (*lastDrawMilliseconds)() = nullptr;
  int (*lastGeometryCalls)() = nullptr;
  void (*SetPicturesShown)(bool) = nullptr;
  size_t (*pictureAtlasBytes)() = nullptr;
  size_t (*picturesDrawn)() = nullptr;
  double (*lastPresentMilliseconds)() = nullptr;
  void (*Close)() = nullptr;
};

// The module's entry, by this name.
inline constexpr const char* kFrontEndEntryName = "spacegame_frontend_functions";
extern "C" const FrontEndFunctions* spacegame_frontend_functions();
