// The entry of the front end's shared module: its functions, for the game that loaded it.
#include "platform/frontend/FrontEndEntry.h"

// The table is built on the first call and the same address is returned from then on. It lives in
// the module's own storage, so the pointer is good only while the module stays mapped.
extern "C" __attribute__((visibility("default"))) const FrontEndFunctions* spacegame_frontend_functions() {
  static const FrontEndFunctions functions = [] {
    // The default initialisers record the two sizes as compiled here. An entry added to the struct
    // must also be assigned below, or it stays null.
    FrontEndFunctions f;
    f.OpenWindow = &FrontEnd::OpenWindow;
    f.OpenOffscreen = &FrontEnd::OpenOffscreen;
    f.isOpen = &FrontEnd::isOpen;
    f.hasWindow = &FrontEnd::hasWindow;
    f.PumpEvents = &FrontEnd::PumpEvents;
    f.DrawFrame = &FrontEnd::DrawFrame;
    f.SaveScreenshot = &FrontEnd::SaveScreenshot;
    f.targetWidth = &FrontEnd::targetWidth;
    f.targetHeight = &FrontEnd::targetHeight;
    f.lastDrawMilliseconds = &FrontEnd::lastDrawMilliseconds;
    f.lastGeometryCalls = &FrontEnd::lastGeometryCalls;
    f.SetPicturesShown = &FrontEnd::SetPicturesShown;
    f.pictureAtlasBytes = &FrontEnd::pictureAtlasBytes;
    f.picturesDrawn = &FrontEnd::picturesDrawn;
    f.lastPresentMilliseconds = &FrontEnd::lastPresentMilliseconds;
    f.Close = &FrontEnd::Close;
    return f;
  }();
  return &functions;
}
