// The game's one sound service: plays every sound by its registered name on pools of
// audio sources by kind, honouring the save's music and sound switches. Outlives scenes.
#pragma once
#include <array>
#include <string>
#include <vector>

#include "core/GameSound.h"
#include "platform/Component.h"
#include "platform/GameObject.h"
#include "platform/OrderedMap.h"
#include "platform/Ref.h"
#include "platform/Vector3.h"
#include "platform/audio/AudioSource.h"

class AudioManager : public Component {
  GAME_COMPONENT(AudioManager)
public:
  static constexpr int kAmbientSources = 2;
  static constexpr int kCameraSources = 8;
  static constexpr int kPlayerSources = 24;
  static constexpr int kPrioritySources = 16;

  static inline Ref<AudioManager> instance;

  // The sound table, filled by the template; registered by name when the service is made.
  std::vector<GameSound> listOfSounds;
  // Name -> sound, in table order; a repeated name keeps its first entry.
  OrderedMap<std::string, GameSound> globalGameSoundsDictionnary;
  // Nothing reads it.
  std::array<int, 5> soundCounter{};

  // Templates of the seven kinds of source (objects with an AudioSource).
  Ref<GameObject> musicSourceTemplate;
  Ref<GameObject> ambientSourceTemplate;
  Ref<GameObject> cameraSourceTemplate;
  Ref<GameObject> playerSourceTemplate;
  Ref<GameObject> topPrioSourceTemplate;
  Ref<GameObject> lowPrioSourceTemplate;
  Ref<GameObject> playerAmbientSourceTemplate;

  Ref<AudioSource> musicSource;
  Ref<AudioSource> playerAmbientSource;
  std::vector<Ref<AudioSource>> ambientAudioSource;
  std::vector<Ref<AudioSource>> cameraAudioSource;
  std::vector<Ref<AudioSource>> playerAudioSources;
  std::vector<Ref<AudioSource>> prio1AudioSources;  // top priority
  std::vector<Ref<AudioSource>> prio2AudioSources;  // low priority

  // Claims `instance` (a later copy destroys its object), registers listOfSounds and is
  // kept across scene loads.
  void Awake() override;

  // Plays a registered sound on the source of its kind. Top- and low-priority sounds play at
  // `spatializeSound` when `shouldSpatialize`, else at the main camera's position. Nothing
  // when the kind's switch is off; an unknown name logs (unless both switches are off).
  void PlaySound(const std::string& soundName, bool shouldSpatialize = false,
                 const Vector3& spatializeSound = Vector3::zero());
  // PlaySound through the instance; without a sound service, a diagnostic and nothing.
  static void Play(const std::string& soundName, bool shouldSpatialize = false,
                   const Vector3& spatializeSound = Vector3::zero());

  // Builds the scene's sources under the main camera and `playerShip` (the ship manager's
  // ship): music, player ambient, the ambient, camera and player pools; the priority pools
  // once, under the service itself. Without a camera or a ship the sources hang at the root
  // of the active scene (or under the camera) with a diagnostic.
  void CreateAllAudioSources(GameObject* playerShip);

  void StopMusic();
  // Stops the player-ambient source and every source of the five pools.
  void StopAllSounds();
  // Plays again every registered music marked shouldRelaunch.
  void RelaunchMusic();
  // Plays again every other registered sound marked shouldRelaunch.
  void RelaunchAllSounds();
  // Plays a registered sound on the object "AudioSourceStart", whatever the switches.
  void PlaySoundIdleNut(const std::string& soundNut);

  // The first source of the list that is not playing, else the first; moved to the end.
  // Sources that no longer exist are dropped first; none left gives null.
  AudioSource* SelectAudioSourceFromList(std::vector<Ref<AudioSource>>& list);

  // The registered sound of that name, or null.
  const GameSound* FindSound(const std::string& soundName) const;

private:
  void RegisterSounds();
  // A new source from a template, named and placed under `parent` at local position zero.
  AudioSource* MakeSource(const Ref<GameObject>& sourceTemplate, const std::string& name, GameObject* parent);
  void PlayFromPool(const GameSound& sound, std::vector<Ref<AudioSource>>& pool, const char* poolName);
  void PlayPlaced(const GameSound& sound, std::vector<Ref<AudioSource>>& pool, const char* poolName,
                  bool shouldSpatialize, const Vector3& position);
};
