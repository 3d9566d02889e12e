/*
 * Exercises the AudioManager service with made-up sounds and a bare stage of one camera and one
 * ship. A test usually gets a service from ReadyService, which loads the stage, instantiates the
 * service, builds its sources and clears the play record, in that order. It then calls the service
 * and reads back from AudioBackend which source, clip, pitch, volume and position each play used.
 * The cases cover the music and sound switches, source pools, pitch ranges, scene changes,
 * repeated names, and what happens when the ship, a source or the service itself is absent.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/ServiceTemplates.h"
#include "core/AudioManager.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/SceneManager.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/audio/AudioBackend.h"
#include "support/HeadlessFixture.h"

namespace {

// A camera and a player ship, as the hub and the run have them.
void BuildStage(const Vector3& cameraAt) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  camera->transform().SetPosition(cameraAt);
  GameObject::Create("Ship")->transform().SetPosition({2, 1, 0});
}
// The two stages differ only in where the camera stands, which lets a test tell from a play's
// position whether the service follows the new scene's camera.
const SceneBuilderRegistration kStageA("AudioManagerTest_A", [](Scene&) { BuildStage({5, 1, -10}); });
const SceneBuilderRegistration kStageB("AudioManagerTest_B", [](Scene&) { BuildStage({-3, 4, -10}); });

GameSound Sound(const std::string& name, SoundType type, bool relaunch = false, float basePitch = 1,
                float pitchRandom = 0) {
  GameSound sound;
  sound.name = name;
  // The clip's length of 10 is long enough for sounds started in a test to count as still playing
  // when it checks them.
  sound.soundToPlay = AudioClip::Create(name, 10);
  sound.typeOfSound = type;
  sound.basePitch = basePitch;
  sound.pitchRandom = pitchRandom;
  sound.shouldRelaunch = relaunch;
  // A sound to be relaunched also loops, the same pairing that the game's own table has to keep.
  sound.shouldLoop = relaunch;
  return sound;
}

// At least one sound for each of the seven kinds. The order matters to the relaunch test, which
// expects Wind before Engine.
std::vector<GameSound> StandardSounds() {
  return {Sound("Theme", SoundType::music, true),      Sound("Wind", SoundType::ambient, true),
          Sound("Click", SoundType::cameraSound),       Sound("Shot", SoundType::playerSound),
          Sound("Boom", SoundType::topPrio),            Sound("Pop", SoundType::lowPrio),
          Sound("Engine", SoundType::playerAmbient, true), Sound("Jingle", SoundType::cameraSound)};
}

class AudioManagerTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::ResetForTests();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
    // A fixed seed makes any draw from the game's random numbers repeat from run to run.
    Random::Seed(11);
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    SavableManager::ResetForTests();
  }

  // Sets up the component on a template object and returns the one on the instantiated copy, so
  // tests work with a service made the way the game makes it. The copy has its sounds but no
  // sources until CreateAllAudioSources is called.
  AudioManager* MakeService(std::vector<GameSound> sounds = StandardSounds(), const std::string& name = "Audio") {
    GameObject* holder = Templates::CreateEmpty(name);
    auto* audio = holder->AddComponent<AudioManager>();
    audio->listOfSounds = std::move(sounds);
    ServiceTemplates::UseStandardSourceTemplates(*audio);
    return Instantiate(holder)->GetComponent<AudioManager>();
  }

  // Stage A with a service whose sources are built.
  AudioManager* ReadyService(std::vector<GameSound> sounds = StandardSounds()) {
    Load("AudioManagerTest_A");
    AudioManager* audio = MakeService(std::move(sounds));
    audio->CreateAllAudioSources(GameObject::Find("Ship"));
    // Leaves the record empty, so a test sees only the plays it causes itself.
    AudioBackend::ClearRecord();
    return audio;
  }

  static void SetSwitches(bool music, bool sound) {
    SavableManager::SetMusicState(music);
    SavableManager::SetSoundState(sound);
  }

  // Lists the source names in the order they played, so comparisons check both the choice of
  // source and the sequence.
  static std::vector<std::string> SourcesPlayed() {
    std::vector<std::string> sources;
    for (const AudioPlayRecord& play : AudioBackend::plays()) sources.push_back(play.source);
    return sources;
  }
};

TEST_F(AudioManagerTest, EachKindPlaysOnlyWithItsSwitchOn) {
  AudioManager* audio = ReadyService();
  struct Case {
    bool music, sound;
    const char* name;
    bool plays;
  };
  // Theme depends on the music switch alone. Shot, Engine and Boom stay silent when only music is
  // on, and with both switches on every kind tried here plays.
  const Case cases[] = {
      {false, true, "Theme", false}, {false, true, "Shot", true},   {true, false, "Theme", true},
      {true, false, "Shot", false},  {true, false, "Engine", false}, {true, false, "Boom", false},
      {false, false, "Theme", false}, {false, false, "Click", false}, {true, true, "Wind", true},
      {true, true, "Click", true},   {true, true, "Pop", true},     {true, true, "Engine", true},
  };
  for (const Case& c : cases) {
    SetSwitches(c.music, c.sound);
    AudioBackend::ClearRecord();
    audio->PlaySound(c.name);
    EXPECT_EQ(AudioBackend::CountPlays(c.name), c.plays ? 1u : 0u)
        << c.name << " music " << c.music << " sound " << c.sound;
  }
}

TEST_F(AudioManagerTest, EachKindPlaysOnItsOwnSource) {
  AudioManager* audio = ReadyService();
  for (const char* name : {"Theme", "Wind", "Click", "Shot", "Boom", "Pop", "Engine"}) audio->PlaySound(name);
  // Each pool is still untouched when its sound plays, so its source numbered 0 is the one chosen.
  EXPECT_EQ(SourcesPlayed(),
            (std::vector<std::string>{"MusicSource", "AmbientAudioSource_0", "CameraAudioSource_0",
                                      "PlayerAudioSource_0", "TopPrioAudioSource_0", "LowPrioAudioSource_0",
                                      "PlayerAmbientSource"}));
}

TEST_F(AudioManagerTest, AnUnregisteredNameLogsUnlessEverythingIsOff) {
  AudioManager* audio = ReadyService();
  // With both switches off the service gives up before it reports an unknown name; with sound on,
  // the same call logs it.
  SetSwitches(false, false);
  audio->PlaySound("Nope");
  EXPECT_FALSE(log.Contains("Nope"));
  SetSwitches(false, true);
  audio->PlaySound("Nope");
  EXPECT_TRUE(log.Contains("No sound un dictionnary for sound name Nope"));
  EXPECT_TRUE(AudioBackend::plays().empty());
}

// The player pool holds 24 sources. Each play takes the first quiet one and moves it to the end,
// so after 24 plays all are busy and number 0 is back at the front, where the 25th play cuts it
// off.
TEST_F(AudioManagerTest, TheTwentyFifthPlayerSoundTakesOverTheFirstChosenSource) {
  AudioManager* audio = ReadyService();
  for (int i = 0; i < 25; ++i) audio->PlaySound("Shot");
  const std::vector<std::string> sources = SourcesPlayed();
  ASSERT_EQ(sources.size(), 25u);
  // A set drops repeats, so a size of 24 means that no source was used twice while quiet ones were
  // left.
  EXPECT_EQ(std::set<std::string>(sources.begin(), sources.begin() + 24).size(), 24u);
  EXPECT_EQ(sources[0], "PlayerAudioSource_0");
  EXPECT_EQ(sources[24], "PlayerAudioSource_0");
  EXPECT_EQ(audio->playerAudioSources.size(), 24u);  // the pool never grows
}

TEST_F(AudioManagerTest, ThePoolPicksTheFirstQuietSourceAndMovesItToTheEnd) {
  const auto clip = AudioClip::Create("long", 5);
  std::vector<Ref<AudioSource>> pool;
  std::vector<AudioSource*> made;
  for (const char* name : {"a", "b", "c"}) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    // Keeps the sources quiet until the test starts them, since the choice depends on which are
    // playing.
    source->SetPlayOnAwake(false);
    source->SetClip(clip);
    made.push_back(source);
    pool.push_back(source);
  }
  AudioManager* audio = MakeService({});
  // Spells the pool's current order as a string, with a question mark for a source that is gone.
  auto order = [&] {
    std::string names;
    for (const auto& source : pool) names += source ? source->name() : "?";
    return names;
  };
  made[0]->Play();
  // a is playing, so b is the first quiet one; it is returned and moved to the end, which turns
  // abc into acb. The pool is changed in place, so every later expectation builds on the order
  // left by the one before.
  EXPECT_EQ(audio->SelectAudioSourceFromList(pool), made[1]);
  EXPECT_EQ(order(), "acb");
  made[1]->Play();
  made[2]->Play();
  EXPECT_EQ(audio->SelectAudioSourceFromList(pool), made[0]);  // all playing: the first
  EXPECT_EQ(order(), "cba");
  made[1]->Stop();
  // In cba, c is still playing and b has just been stopped, so b is chosen and moves behind a.
  EXPECT_EQ(audio->SelectAudioSourceFromList(pool), made[1]);
  EXPECT_EQ(order(), "cab");

  // Sources that are gone are dropped; an empty pool gives nothing.
  Destroy(made[0]->gameObject());
  // Destroying takes effect only with the step; after it the pool's reference to a is empty and
  // the next selection removes it.
  Step();
  EXPECT_EQ(audio->SelectAudioSourceFromList(pool), made[1]);  // c still plays
  EXPECT_EQ(order(), "cb");
  std::vector<Ref<AudioSource>> empty;
  EXPECT_EQ(audio->SelectAudioSourceFromList(empty), nullptr);
}

TEST_F(AudioManagerTest, PrioritySoundsPlayAtTheCameraUnlessPlaced) {
  AudioManager* audio = ReadyService();
  audio->PlaySound("Boom");
  audio->PlaySound("Pop", true, {7, -2, 0});
  audio->PlaySound("Boom", false, {9, 9, 9});  // a position without the flag is ignored
  const auto& plays = AudioBackend::plays();
  ASSERT_EQ(plays.size(), 3u);
  // This is stage A's camera position, used because no place was given.
  EXPECT_EQ(plays[0].position, (Vector3{5, 1, -10}));
  EXPECT_EQ(plays[1].position, (Vector3{7, -2, 0}));
  EXPECT_EQ(plays[2].position, (Vector3{5, 1, -10}));
}

// Shows two pitch rules side by side, for the same base of 0.5 and spread of 0.1. The priority
// sound varies around its base, from 0.4 to 0.6, while the player sound ignores the base and
// varies around 1, from 0.9 to 1.1.
TEST_F(AudioManagerTest, PlacedSoundsUseTheBasePitchAndCentredOnesDoNot) {
  AudioManager* audio = ReadyService({Sound("Placed", SoundType::topPrio, false, 0.5f, 0.1f),
                                      Sound("Centred", SoundType::playerSound, false, 0.5f, 0.1f)});
  struct Range {
    // Both start outside any expected pitch and on the wrong sides, so the first play replaces
    // them.
    float low = 10, high = -10;
  } placed, centred;
  for (int i = 0; i < 300; ++i) {
    audio->PlaySound("Placed");
    audio->PlaySound("Centred");
  }
  for (const AudioPlayRecord& play : AudioBackend::plays()) {
    Range& range = play.clip == "Placed" ? placed : centred;
    range.low = std::min(range.low, play.pitch);
    range.high = std::max(range.high, play.pitch);
  }
  // The small margin absorbs float rounding at the ends of the range.
  EXPECT_GE(placed.low, 0.4f - 1e-6f);
  EXPECT_LE(placed.high, 0.6f + 1e-6f);
  EXPECT_LT(placed.low, 0.42f);  // the whole range is used
  EXPECT_GT(placed.high, 0.58f);
  EXPECT_GE(centred.low, 0.9f - 1e-6f);
  EXPECT_LE(centred.high, 1.1f + 1e-6f);
  EXPECT_LT(centred.low, 0.92f);
  EXPECT_GT(centred.high, 1.08f);
}

// The pitch draws come from the sounds' own stream: playing sounds, or not (switches off),
// leaves the game's random numbers as they were, and the pitches still vary.
TEST_F(AudioManagerTest, PitchDrawsLeaveTheGamesRandomStreamAlone) {
  AudioManager* audio = ReadyService({Sound("Placed", SoundType::topPrio, false, 1, 0.2f),
                                      Sound("Centred", SoundType::playerSound, false, 1, 0.2f)});
  for (bool on : {true, false}) {
    SetSwitches(on, on);
    // Seeding before the plays and again after them allows a direct check: the next value must
    // equal the first one that seed 5 gives. A single draw taken by a sound would shift it.
    Random::Seed(5);
    for (int i = 0; i < 20; ++i) {
      audio->PlaySound("Placed");
      audio->PlaySound("Centred", true, Vector3(1, 2, 0));
    }
    const float next = Random::Value();
    Random::Seed(5);
    EXPECT_EQ(next, Random::Value()) << (on ? "with sound" : "silent");
  }
  std::set<float> pitches;
  for (const AudioPlayRecord& play : AudioBackend::plays()) pitches.insert(play.pitch);
  // Guards against passing for the wrong reason, as a pitch that never varied would leave the
  // game's stream alone too.
  EXPECT_GT(pitches.size(), 10u);
}

// What a source hangs under decides how long it lives. Music, ambient, camera and player sources
// belong to scene objects and go with them, while the priority pools sit under the service and
// last as long as it does.
TEST_F(AudioManagerTest, SourcesHangUnderTheCameraTheShipAndTheService) {
  AudioManager* audio = ReadyService();
  GameObject* camera = GameObject::Find("Main Camera");
  GameObject* ship = GameObject::Find("Ship");
  EXPECT_EQ(audio->musicSource->gameObject()->parent(), camera);
  EXPECT_EQ(audio->musicSource->name(), "MusicSource");
  EXPECT_EQ(audio->playerAmbientSource->gameObject()->parent(), ship);
  ASSERT_EQ(audio->ambientAudioSource.size(), 2u);
  EXPECT_EQ(audio->ambientAudioSource[1]->name(), "AmbientAudioSource_1");
  EXPECT_EQ(audio->ambientAudioSource[1]->gameObject()->parent(), camera);
  ASSERT_EQ(audio->cameraAudioSource.size(), 8u);
  EXPECT_EQ(audio->cameraAudioSource[7]->name(), "CameraAudioSource_7");
  EXPECT_EQ(audio->cameraAudioSource[7]->gameObject()->parent(), camera->FindChild("CameraAudioFolder"));
  // Equal world positions mean that neither the folder nor the source adds an offset of its own.
  EXPECT_EQ(audio->cameraAudioSource[7]->transform().position(), camera->transform().position());
  ASSERT_EQ(audio->playerAudioSources.size(), 24u);
  EXPECT_EQ(audio->playerAudioSources[23]->name(), "PlayerAudioSource_23");
  EXPECT_EQ(audio->playerAudioSources[23]->gameObject()->parent(), ship->FindChild("PlayerAudioFolder"));
  EXPECT_EQ(audio->playerAudioSources[23]->transform().position(), ship->transform().position());
  ASSERT_EQ(audio->prio1AudioSources.size(), 16u);
  ASSERT_EQ(audio->prio2AudioSources.size(), 16u);
  EXPECT_EQ(audio->prio1AudioSources[15]->name(), "TopPrioAudioSource_15");
  EXPECT_EQ(audio->prio2AudioSources[0]->name(), "LowPrioAudioSource_0");
  EXPECT_EQ(audio->prio2AudioSources[0]->gameObject()->parent(), audio->gameObject()->FindChild("AudioSourcesPrio"));
}

TEST_F(AudioManagerTest, AnotherSceneGetsNewSourcesButThePriorityPoolsAreMadeOnce) {
  AudioManager* audio = ReadyService();
  // A reference to one particular source, used later to show that the pool was kept and not
  // rebuilt at the same size.
  const Ref<AudioSource> firstTop = audio->prio1AudioSources[0];
  SceneManager::LoadScene("AudioManagerTest_B");
  Step(2);
  ASSERT_TRUE(AudioManager::instance);
  // The same pointer in the new scene means the service itself was carried over, not replaced by a
  // new one.
  EXPECT_EQ(AudioManager::instance.get(), audio);

  // Until the new scene builds its sources, what hung under the old one plays nothing.
  AudioBackend::ClearRecord();
  audio->PlaySound("Shot");
  audio->PlaySound("Theme");
  audio->PlaySound("Boom");
  EXPECT_TRUE(log.Contains("no player source left for 'Shot'"));
  EXPECT_TRUE(log.Contains("no music source"));
  // Only Boom is heard, since the priority pool came along with the service while the old camera's
  // and ship's sources went with their scene.
  EXPECT_EQ(SourcesPlayed(), (std::vector<std::string>{"TopPrioAudioSource_0"}));

  audio->CreateAllAudioSources(GameObject::Find("Ship"));
  EXPECT_EQ(audio->prio1AudioSources.size(), 16u);
  EXPECT_EQ(audio->prio2AudioSources.size(), 16u);
  // Searched for anywhere in the pool, because playing Boom above moved this source from the front
  // to the end.
  EXPECT_TRUE(std::any_of(audio->prio1AudioSources.begin(), audio->prio1AudioSources.end(),
                          [&](const Ref<AudioSource>& s) { return s == firstTop; }));
  size_t prioFolders = 0;
  for (GameObject* child : audio->gameObject()->Children()) prioFolders += child->name() == "AudioSourcesPrio";
  EXPECT_EQ(prioFolders, 1u);
  EXPECT_EQ(audio->playerAudioSources.size(), 24u);
  EXPECT_EQ(audio->musicSource->gameObject()->parent(), GameObject::Find("Main Camera"));
  AudioBackend::ClearRecord();
  audio->PlaySound("Boom");
  // This is stage B's camera position, so building the sources again also switched the service to
  // the new camera.
  EXPECT_EQ(AudioBackend::plays().back().position, (Vector3{-3, 4, -10}));
}

TEST_F(AudioManagerTest, ARepeatedNameKeepsItsFirstEntry) {
  GameSound loud = Sound("Shot", SoundType::playerSound);
  loud.soundVolume = 0.9f;
  GameSound quiet = Sound("Shot", SoundType::cameraSound);
  quiet.soundVolume = 0.1f;
  AudioManager* audio = ReadyService({loud, quiet});
  EXPECT_TRUE(log.Contains("'Shot' is registered twice"));
  EXPECT_EQ(audio->globalGameSoundsDictionnary.Size(), 1u);
  audio->PlaySound("Shot");
  ASSERT_EQ(AudioBackend::plays().size(), 1u);
  // The source and the volume both come from the first entry: a player sound at 0.9, not a camera
  // sound at 0.1.
  EXPECT_EQ(AudioBackend::plays()[0].source, "PlayerAudioSource_0");
  EXPECT_FLOAT_EQ(AudioBackend::plays()[0].volume, 0.9f);
}

// Music and the other sounds are brought back separately. RelaunchMusic starts only Theme, and
// RelaunchAllSounds starts the marked sounds except the music, so calling one doesn't restart what
// belongs to the other.
TEST_F(AudioManagerTest, RelaunchPlaysTheMarkedSoundsOfItsKind) {
  AudioManager* audio = ReadyService();
  audio->RelaunchMusic();
  EXPECT_EQ(SourcesPlayed(), (std::vector<std::string>{"MusicSource"}));
  AudioBackend::ClearRecord();
  audio->RelaunchAllSounds();
  std::vector<std::string> clips;
  for (const AudioPlayRecord& play : AudioBackend::plays()) clips.push_back(play.clip);
  EXPECT_EQ(clips, (std::vector<std::string>{"Wind", "Engine"}));
}

TEST_F(AudioManagerTest, StoppingAllSoundsLeavesTheMusic) {
  AudioManager* audio = ReadyService();
  for (const char* name : {"Theme", "Wind", "Click", "Shot", "Boom", "Pop", "Engine"}) audio->PlaySound(name);
  audio->StopAllSounds();
  EXPECT_TRUE(audio->musicSource->isPlaying());
  // The one sound still playing is Theme, out of the seven started.
  EXPECT_EQ(AudioBackend::playingCount(), 1);
  audio->StopMusic();
  EXPECT_EQ(AudioBackend::playingCount(), 0);
}

TEST_F(AudioManagerTest, TheStartSoundPlaysOnItsOwnSourceWhateverTheSwitches) {
  AudioManager* audio = ReadyService();
  SetSwitches(false, false);
  // This call needs an object named AudioSourceStart with a source on it. Without one it plays
  // nothing, even for a registered sound.
  audio->PlaySoundIdleNut("Click");
  EXPECT_TRUE(AudioBackend::plays().empty());  // no "AudioSourceStart" yet
  GameObject* start = GameObject::Create("AudioSourceStart");
  start->AddComponent<AudioSource>()->SetPlayOnAwake(false);
  // Having the source isn't enough; an unregistered name still plays nothing.
  audio->PlaySoundIdleNut("Unknown");
  EXPECT_TRUE(AudioBackend::plays().empty());
  audio->PlaySoundIdleNut("Click");
  EXPECT_EQ(SourcesPlayed(), (std::vector<std::string>{"AudioSourceStart"}));
}

TEST_F(AudioManagerTest, TheFirstServiceStaysAndALaterCopyRemovesItsObject) {
  AudioManager* first = ReadyService();
  AudioManager* second = MakeService({}, "AudioCopy");
  // The reference turns empty once the object is destroyed, so it can be tested later where a
  // plain pointer would dangle.
  Ref<GameObject> secondObject = second->gameObject();
  // The later copy's object is gone after this step, so the test looks at the reference only now.
  Step();
  EXPECT_FALSE(secondObject);
  EXPECT_EQ(AudioManager::instance.get(), first);

  // The static call goes through the shared instance, so one play shows that the first service
  // still works after the copy is gone.
  AudioManager::Play("Shot");
  EXPECT_EQ(AudioBackend::CountPlays("Shot"), 1u);
  Destroy(first->gameObject());
  Step();
  // With no service left the call logs and returns, so code that plays sounds needn't check for
  // one first.
  AudioManager::Play("Shot");
  EXPECT_TRUE(log.Contains("no sound service"));
}

TEST_F(AudioManagerTest, WithoutAShipThePlayerSourcesFollowTheCamera) {
  Load("AudioManagerTest_A");
  AudioManager* audio = MakeService();
  // A null ship is allowed: it is logged, and the camera takes the ship's place as parent, so
  // player sounds are still heard.
  audio->CreateAllAudioSources(nullptr);
  EXPECT_TRUE(log.Contains("no player ship"));
  EXPECT_EQ(audio->playerAmbientSource->gameObject()->parent(), GameObject::Find("Main Camera"));
  AudioBackend::ClearRecord();
  audio->PlaySound("Shot");
  EXPECT_EQ(AudioBackend::CountPlays("Shot"), 1u);
}

}  // namespace
