// The templates of the services that outlive every scene, and the one place that hands the
// sound service its seven kinds of audio source.
#pragma once

class AudioManager;

namespace ServiceTemplates {

// Points the sound service at the "AudioSourceTemplate_*" templates.
void UseStandardSourceTemplates(AudioManager& audio);

}  // namespace ServiceTemplates
