/*
 * Activates the app through the social SDK, at once when it is ready, otherwise from the
 * initialisation callback.
 */
#include "hub/FaceBookLauncher.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/SocialSdk.h"

void FaceBookLauncher::Awake() {
  if (SocialSdk::IsInitialized())
    SocialSdk::ActivateApp();
  else
    SocialSdk::Init(&FaceBookLauncher::InitCallback);
  DontDestroyOnLoad(gameObject());
}

void FaceBookLauncher::InitCallback() {
  // Completion doesn't imply success, so readiness is checked again.
  if (SocialSdk::IsInitialized())
    SocialSdk::ActivateApp();
  else
    Log::Info("Failed to Initialize the Facebook SDK");
}
