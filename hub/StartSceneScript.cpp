/*
 * Hands the component's two address fields to the platform and registers both methods as
 * operations for the buttons.
 */
#include "hub/StartSceneScript.h"

#include "platform/Application.h"
#include "platform/Operations.h"

void StartSceneScript::LinkTwitter() { Application::OpenURL(twitterURL); }
void StartSceneScript::LinkFacebook() { Application::OpenURL(facebookURL); }

GAME_OPERATION(StartSceneScript, LinkTwitter);
GAME_OPERATION(StartSceneScript, LinkFacebook);
