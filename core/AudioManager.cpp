/*
 * Turns a sound name into playback on a suitable audio source. Awake copies the sound list into a
 * table keyed by name, and CreateAllAudioSources must run before scene sounds can be heard,
 * because it fills the sources that PlaySound draws on. PlaySound checks the saved switches, looks
 * the name up and routes by kind: music and player ambient each have one dedicated source, the
 * other kinds take one from a pool. Pools hold references that can go null when their objects are
 * destroyed, so they are purged on selection and null-checked elsewhere.
 */
#include "core/AudioManager.h"

#include <algorithm>

#include "core/SavableManager.h"
#include "platform/Log.h"
#include "platform/Operations.h"
#include "platform/Singleton.h"
#include "platform/Transform.h"

GAME_OPERATION(AudioManager, StopMusic);
GAME_OPERATION(AudioManager, StopAllSounds);
GAME_OPERATION(AudioManager, RelaunchMusic);
GAME_OPERATION(AudioManager, RelaunchAllSounds);
GAME_OPERATION(AudioManager, PlaySoundIdleNut);

void AudioManager::Awake() {
  // A component that fails the claim must leave here, before it registers sounds or marks its
  // object to outlive the scene.
  if (!ClaimSingleton(instance, this)) return;
  RegisterSounds();
  DontDestroyOnLoad(gameObject());
}

void AudioManager::RegisterSounds() {
  // Starting from an empty table makes the call repeatable; otherwise a second run would report
  // every name as a duplicate and keep the old entries.
  globalGameSoundsDictionnary.Clear();
  for (const GameSound& sound : listOfSounds) {
    if (globalGameSoundsDictionnary.Contains(sound.name)) {
      Log::Warn("AudioManager: the sound name '", sound.name, "' is registered twice; the first entry is kept");
      continue;
    }
    globalGameSoundsDictionnary.Set(sound.name, sound);
  }
}

// The pointer refers to the entry inside the table, so don't hold it across RegisterSounds, which
// clears that table.
const GameSound* AudioManager::FindSound(const std::string& soundName) const {
  return globalGameSoundsDictionnary.Find(soundName);
}

void AudioManager::Play(const std::string& soundName, bool shouldSpatialize, const Vector3& spatializeSound) {
  AudioManager* manager = instance.get();
  if (!manager) {
    Log::Warn("AudioManager: no sound service, the sound '", soundName, "' is not played");
    return;
  }
  manager->PlaySound(soundName, shouldSpatialize, spatializeSound);
}

void AudioManager::PlaySound(const std::string& soundName, bool shouldSpatialize, const Vector3& spatializeSound) {
  const bool musicOn = SavableManager::MusicState();
  const bool soundOn = SavableManager::SoundState();
  if (!musicOn && !soundOn) return;
  const GameSound* sound = FindSound(soundName);
  if (!sound) {
    Log::Warn("No sound un dictionnary for sound name ", soundName);
    return;
  }
  // Music is settled before the sound switch is looked at, so it still plays when music is on and
  // sound is off. The other kinds get past this block only to be tested against soundOn.
  if (sound->typeOfSound == SoundType::music) {
    if (!musicOn) return;
    if (AudioSource* source = musicSource.get())
      sound->PlaySoundCenter(*source);
    else
      Log::Warn("AudioManager: no music source in this scene for '", soundName, "'");
    return;
  }
  if (!soundOn) return;
  switch (sound->typeOfSound) {
    case SoundType::playerAmbient:
      if (AudioSource* source = playerAmbientSource.get())
        sound->PlaySoundCenter(*source);
      else
        Log::Warn("AudioManager: no player-ambient source in this scene for '", soundName, "'");
      return;
    case SoundType::ambient: PlayFromPool(*sound, ambientAudioSource, "ambient"); return;
    case SoundType::cameraSound: PlayFromPool(*sound, cameraAudioSource, "camera"); return;
    case SoundType::playerSound: PlayFromPool(*sound, playerAudioSources, "player"); return;
    case SoundType::topPrio:
      PlayPlaced(*sound, prio1AudioSources, "top-priority", shouldSpatialize, spatializeSound);
      return;
    case SoundType::lowPrio:
      PlayPlaced(*sound, prio2AudioSources, "low-priority", shouldSpatialize, spatializeSound);
      return;
    default: return;
  }
}

void AudioManager::PlayFromPool(const GameSound& sound, std::vector<Ref<AudioSource>>& pool, const char* poolName) {
  if (AudioSource* source = SelectAudioSourceFromList(pool))
    sound.PlaySoundCenter(*source);
  else
    Log::Warn("AudioManager: no ", poolName, " source left for '", sound.name, "'");
}

void AudioManager::PlayPlaced(const GameSound& sound, std::vector<Ref<AudioSource>>& pool, const char* poolName,
                              bool shouldSpatialize, const Vector3& position) {
  AudioSource* source = SelectAudioSourceFromList(pool);
  if (!source) {
    Log::Warn("AudioManager: no ", poolName, " source left for '", sound.name, "'");
    return;
  }
  // The caller's position counts only when shouldSpatialize is set. Otherwise the camera's
  // position replaces it, and without a camera the source's own position does, so that the default
  // zero vector is never mistaken for a real place.
  Vector3 at = position;
  if (!shouldSpatialize) {
    if (GameObject* camera = GameObject::MainCamera()) {
      at = camera->transform().position();
    } else {
      Log::Warn("AudioManager: no main camera to place '", sound.name, "'; it plays where its source is");
      at = source->transform().position();
    }
  }
  sound.PlaySoundSpace(*source, at);
}

// Keeps the list ordered from least to most recently handed out, by moving each choice to the end.
// With A playing, B idle and C playing, B is chosen and the order becomes A, C, B. When all are
// playing, the front one is taken, which is the source handed out longest ago, so a busy pool
// reuses its oldest choice first.
AudioSource* AudioManager::SelectAudioSourceFromList(std::vector<Ref<AudioSource>>& list) {
  std::erase_if(list, [](const Ref<AudioSource>& source) { return !source; });
  if (list.empty()) return nullptr;
  auto chosen = std::find_if(list.begin(), list.end(), [](const Ref<AudioSource>& s) { return !s->isPlaying(); });
  if (chosen == list.end()) chosen = list.begin();
  // The pointer is read before the rotation, because afterwards this iterator refers to a
  // different source unless the chosen one was already last.
  AudioSource* source = chosen->get();
  std::rotate(chosen, chosen + 1, list.end());
  return source;
}

AudioSource* AudioManager::MakeSource(const Ref<GameObject>& sourceTemplate, const std::string& name,
                                      GameObject* parent) {
  GameObject* object = nullptr;
  if (sourceTemplate) {
    object = Instantiate(sourceTemplate.get(), parent, false);
  } else {
    Log::Warn("AudioManager: no template for '", name, "'; a plain source is made");
    object = GameObject::Create(name, parent);
  }
  object->SetName(name);
  object->transform().SetLocalPosition(Vector3::zero());
  AudioSource* source = object->GetComponent<AudioSource>();
  if (!source) {
    // Warns only when a template was given, since the case without one has already been logged
    // above. Either way the caller receives a source, never null.
    if (sourceTemplate) Log::Warn("AudioManager: the template of '", name, "' has no AudioSource; one is added");
    source = object->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
  }
  return source;
}

void AudioManager::CreateAllAudioSources(GameObject* playerShip) {
  // These three pools are refilled from empty so that their sizes stay at the constants; entries
  // left from an earlier scene would otherwise add to them. Clearing drops the references and does
  // not itself stop any sound.
  ambientAudioSource.clear();
  cameraAudioSource.clear();
  playerAudioSources.clear();

  GameObject* camera = GameObject::MainCamera();
  if (!camera) Log::Warn("AudioManager: no main camera; the scene's sources are made at the root of the scene");
  GameObject* shipParent = playerShip;
  if (!shipParent) {
    Log::Warn("AudioManager: no player ship; the player sources are made with the camera's");
    // The camera may be null too, in which case the player sources are created with no parent.
    shipParent = camera;
  }

  GameObject* cameraFolder = GameObject::Create("CameraAudioFolder", camera);
  musicSource = MakeSource(musicSourceTemplate, "MusicSource", camera);
  playerAmbientSource = MakeSource(playerAmbientSourceTemplate, "PlayerAmbientSource", shipParent);
  for (int i = 0; i < kAmbientSources; ++i)
    ambientAudioSource.push_back(
        MakeSource(ambientSourceTemplate, "AmbientAudioSource_" + std::to_string(i), camera));
  for (int i = 0; i < kCameraSources; ++i) {
    AudioSource* source = MakeSource(cameraSourceTemplate, "CameraAudioSource_" + std::to_string(i), cameraFolder);
    // The source hangs under the folder, so its zero local position is relative to that folder.
    // Setting the world position puts it on the camera whatever offset the folder has.
    if (camera) source->transform().SetPosition(camera->transform().position());
    cameraAudioSource.push_back(source);
  }
  GameObject* playerFolder = GameObject::Create("PlayerAudioFolder", shipParent);
  for (int i = 0; i < kPlayerSources; ++i)
    playerAudioSources.push_back(
        MakeSource(playerSourceTemplate, "PlayerAudioSource_" + std::to_string(i), playerFolder));

  // The priority pools hang under this service's object, which is kept across scene loads, so
  // later calls normally find them alive and stop here. One surviving top-priority source is
  // enough to keep both pools as they are; they are rebuilt only together.
  std::erase_if(prio1AudioSources, [](const Ref<AudioSource>& source) { return !source; });
  if (!prio1AudioSources.empty()) return;
  // Drops what remains of the low-priority pool before the rebuild, so that it ends with exactly
  // kPrioritySources entries.
  prio2AudioSources.clear();
  GameObject* prioFolder = GameObject::Create("AudioSourcesPrio", gameObject());
  for (int i = 0; i < kPrioritySources; ++i)
    prio1AudioSources.push_back(
        MakeSource(topPrioSourceTemplate, "TopPrioAudioSource_" + std::to_string(i), prioFolder));
  for (int i = 0; i < kPrioritySources; ++i)
    prio2AudioSources.push_back(
        MakeSource(lowPrioSourceTemplate, "LowPrioAudioSource_" + std::to_string(i), prioFolder));
}

void AudioManager::StopMusic() {
  if (AudioSource* source = musicSource.get()) source->Stop();
}

void AudioManager::StopAllSounds() {
  if (AudioSource* source = playerAmbientSource.get()) source->Stop();
  // Walks the pools by address, so no list is copied or reordered. Unlike selection, this leaves
  // dead references in place and merely skips them.
  for (auto* pool : {&ambientAudioSource, &playerAudioSources, &cameraAudioSource, &prio1AudioSources,
                     &prio2AudioSources})
    for (const Ref<AudioSource>& source : *pool)
      if (source) source->Stop();
}

void AudioManager::RelaunchMusic() {
  // Goes through PlaySound, so the music switch still applies. All matches share the one music
  // source and reach it in table order.
  for (const auto& [name, sound] : globalGameSoundsDictionnary)
    if (sound.typeOfSound == SoundType::music && sound.shouldRelaunch) PlaySound(name);
}

void AudioManager::RelaunchAllSounds() {
  // PlaySound is called with its default arguments, so priority sounds restart at the main camera
  // and not at the position they were first given.
  for (const auto& [name, sound] : globalGameSoundsDictionnary)
    if (sound.typeOfSound != SoundType::music && sound.shouldRelaunch) PlaySound(name);
}

void AudioManager::PlaySoundIdleNut(const std::string& soundNut) {
  const GameSound* sound = FindSound(soundNut);
  if (!sound) {
    Log::Warn("AudioManager: the start sound '", soundNut, "' is not registered");
    return;
  }
  // The holder is looked up by name on each call and nothing is stored, so this works without
  // CreateAllAudioSources having run.
  GameObject* holder = GameObject::Find("AudioSourceStart");
  AudioSource* source = holder ? holder->GetComponent<AudioSource>() : nullptr;
  if (!source) {
    Log::Warn("AudioManager: no audio source on an object \"AudioSourceStart\" for '", soundNut, "'");
    return;
  }
  sound->PlaySoundCenter(*source);
}
