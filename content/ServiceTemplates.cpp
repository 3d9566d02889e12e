// Templates of the services that outlive every scene: "TextManager" with the text table,
// "AudioManager" with the sound table and its seven kinds of audio source, "TreeConverter".
#include "content/ServiceTemplates.h"

#include "content/SoundTableFile.h"
#include "content/TextTableFile.h"
#include "core/AudioManager.h"
#include "core/TextManager.h"
#include "core/TreeConverter.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/audio/AudioSource.h"

namespace {
// Play-on-awake is switched off so that a source made from this template stays silent until it is
// told to play.
GameObject* SourceTemplate(const char* name) {
  GameObject* root = GameObject::Create(name);
  root->AddComponent<AudioSource>()->SetPlayOnAwake(false);
  return root;
}

// The first string is the key that UseStandardSourceTemplates looks up; the second just names the
// object. Changing a key here means changing it there too, or the lookup no longer finds this
// template.
const TemplateRegistration kMusicSource("AudioSourceTemplate_Music", [] { return SourceTemplate("MusicSource"); });
const TemplateRegistration kAmbientSource("AudioSourceTemplate_Ambient",
                                          [] { return SourceTemplate("AmbientAudioSource"); });
const TemplateRegistration kCameraSource("AudioSourceTemplate_Camera",
                                         [] { return SourceTemplate("CameraAudioSource"); });
const TemplateRegistration kPlayerSource("AudioSourceTemplate_Player",
                                         [] { return SourceTemplate("PlayerAudioSource"); });
const TemplateRegistration kTopPrioSource("AudioSourceTemplate_TopPrio",
                                          [] { return SourceTemplate("TopPrioAudioSource"); });
const TemplateRegistration kLowPrioSource("AudioSourceTemplate_LowPrio",
                                          [] { return SourceTemplate("LowPrioAudioSource"); });
const TemplateRegistration kPlayerAmbientSource("AudioSourceTemplate_PlayerAmbient",
                                                [] { return SourceTemplate("PlayerAmbientSource"); });

// The talent statistics, kept across scenes once made.
const TemplateRegistration kTreeConverter("TreeConverter", [] {
  GameObject* root = GameObject::Create("TreeConverter");
  root->AddComponent<TreeConverter>();
  return root;
});

// The text table is read while the template is being built, so the file is loaded on the first
// request for "TextManager", not at registration. The component has to exist first because the
// loader fills it in place.
const TemplateRegistration kTextManager("TextManager", [] {
  GameObject* root = GameObject::Create("TextManager");
  TextTableFile::Load(TextTableFile::DefaultPath(), *root->AddComponent<TextManager>());
  return root;
});

// Building this template also asks for the seven source templates, so they are built along with
// it. That works whatever the order of the registrations, because the lookups happen when the
// builder runs and not when it is registered.
const TemplateRegistration kAudioManager("AudioManager", [] {
  GameObject* root = GameObject::Create("AudioManager");
  auto* audio = root->AddComponent<AudioManager>();
  // Here the loader returns the whole sound list, which replaces whatever the new component held.
  audio->listOfSounds = SoundTableFile::Load(SoundTableFile::DefaultPath());
  ServiceTemplates::UseStandardSourceTemplates(*audio);
  return root;
});
}  // namespace

// It works on any AudioManager passed in, not just the template's own, and overwrites all seven
// fields. They point at the shared templates themselves, so a change made through one of these
// pointers reaches every other user of that template.
void ServiceTemplates::UseStandardSourceTemplates(AudioManager& audio) {
  audio.musicSourceTemplate = Templates::Get("AudioSourceTemplate_Music");
  audio.ambientSourceTemplate = Templates::Get("AudioSourceTemplate_Ambient");
  audio.cameraSourceTemplate = Templates::Get("AudioSourceTemplate_Camera");
  audio.playerSourceTemplate = Templates::Get("AudioSourceTemplate_Player");
  audio.topPrioSourceTemplate = Templates::Get("AudioSourceTemplate_TopPrio");
  audio.lowPrioSourceTemplate = Templates::Get("AudioSourceTemplate_LowPrio");
  audio.playerAmbientSourceTemplate = Templates::Get("AudioSourceTemplate_PlayerAmbient");
}
