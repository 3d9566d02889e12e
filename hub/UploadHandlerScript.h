// One online save upload: a component on an empty object of its own, kept across scene
// changes until its POST has ended, so that the upload started at a run's launch survives
// the change to the run's scene.
#pragma once
#include <string>

#include "platform/Component.h"
#include "platform/Task.h"
#include "platform/WebRequest.h"

class UploadHandlerScript : public Component {
  GAME_COMPONENT(UploadHandlerScript)
public:
  // Starts the upload of the scrambled save string and returns at once.
  static void RequestSaveUpload(const std::string& _deviceID, const std::string& _pseudo,
                                const std::string& _saveString);
  // Makes the empty object, kept across scene changes, with its handler.
  static UploadHandlerScript* CreateUploadHandler();
  // Runs the upload routine on this handler.
  void StartSaveUpload(const WebForm& _formToSend);
  // POSTs the form to "write_SaveString", then removes the handler's object.
  Task HandleSaveUploadRoutine(WebForm _formToSend);
};
