/*
 * Carries one save string to the web service on an object made for that purpose. RequestSaveUpload
 * fills the form, creates the object and starts the task, which destroys the object on both the
 * failed and the successful path.
 */
#include "hub/UploadHandlerScript.h"

#include "hub/WebService.h"
#include "platform/GameObject.h"
#include "platform/Log.h"

void UploadHandlerScript::RequestSaveUpload(const std::string& _deviceID, const std::string& _pseudo,
                                            const std::string& _saveString) {
  WebForm form;
  form.AddField("deviceid", _deviceID);
  form.AddField("savestring", _saveString);
  form.AddField("pseudo", _pseudo);
  if (UploadHandlerScript* handler = CreateUploadHandler()) handler->StartSaveUpload(form);
}

UploadHandlerScript* UploadHandlerScript::CreateUploadHandler() {
  GameObject* holder = GameObject::Create("UploadHandler");
  DontDestroyOnLoad(holder);
  return holder->AddComponent<UploadHandlerScript>();
}

void UploadHandlerScript::StartSaveUpload(const WebForm& _formToSend) {
  StartTask(HandleSaveUploadRoutine(_formToSend));
}

// The form is taken by value because the task outlives its caller: RequestSaveUpload's local form
// is gone while the request is still being awaited.
Task UploadHandlerScript::HandleSaveUploadRoutine(WebForm _formToSend) {
  WebRequest request = WebRequest::PostForm(WebService::GameCommand("write_SaveString"), _formToSend);
  co_await request;
  if (request.isError()) {
    Log::Warn("Error downloading: ", request.error());
    Destroy(gameObject());
    co_return;
  }
  Log::Info("SaveString sent !");
  co_await NextFrame();
  Destroy(gameObject());
}
