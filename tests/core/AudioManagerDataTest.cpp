#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "content/SoundTableFile.h"
#include "core/AudioManager.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/audio/AudioBackend.h"
#include "support/HeadlessFixture.h"

namespace {

// Every sound name the game plays.
const char* const kSoundsTheGamePlays[] = {
    "MenuBGM", "Zone01BGM", "Wind", "IdleAmbient", "JetEngine", "ShipArrival", "ShipDeparture", "EnergyShield",
    "LowLife", "BolterShot", "LaserShot", "PlasmaShot", "RocketShot", "ClusterShot", "GammaShot", "GravityShot",
    "LinkerShot", "Target", "EnemyLaser", "SuccessBuy", "Explosion", "Nani", "IEMLoad", "IEMBurst",
    "BurstExplosion", "SpecialBeamImpact", "SpecialBeam", "SmallExplosion", "BossRocket", "BossGamma",
    "BossLoadBeam", "BurningBoss", "HealthGlobe", "ChestC", "ChestR", "ChestE", "ChestL", "EliteBonus",
    "SpecialBeamGauge", "ContinueMenu", "WallAlarm", "EMPClick", "EndingExplosion", "LevelUp", "NutMenu01",
    "NutMenu02", "NutMenuMapSelect", "NutMenuShipSelect", "NutMenuBuy", "ChestOnClick", "MoneyDrop01",
    "MoneyDrop02", "MoneyDrop03", "Booster",
};

TEST(SoundTableData, RegistersEverySoundTheGamePlaysOnce) {
  LogCapture capture;
  const std::vector<GameSound> sounds = SoundTableFile::Load(SoundTableFile::DefaultPath());
  EXPECT_TRUE(capture.Lines().empty());
  std::set<std::string> names;
  std::vector<std::string> relaunched;
  for (const GameSound& sound : sounds) {
    EXPECT_TRUE(names.insert(sound.name).second) << "repeated: " << sound.name;
    ASSERT_TRUE(sound.soundToPlay) << sound.name;
    EXPECT_EQ(sound.soundToPlay->name(), sound.name);
    EXPECT_GT(sound.soundToPlay->length(), 0.0f) << sound.name;
    EXPECT_GT(sound.soundVolume, 0.0f) << sound.name;
    EXPECT_LE(sound.soundVolume, 1.0f) << sound.name;
    EXPECT_GT(sound.basePitch - sound.pitchRandom, 0.0f) << sound.name;
    // Music and ambience loop; what the hub's sound buttons bring back loops too.
    if (sound.typeOfSound == SoundType::music || sound.typeOfSound == SoundType::ambient ||
        sound.typeOfSound == SoundType::playerAmbient || sound.shouldRelaunch) {
      EXPECT_TRUE(sound.shouldLoop) << sound.name;
    }
    if (sound.shouldRelaunch) relaunched.push_back(sound.name);
  }
  // The sound buttons live in the hub: switching back on brings back the hub's music and
  // ambience only (every relaunched music would share the one music source).
  EXPECT_EQ(relaunched, (std::vector<std::string>{"MenuBGM", "IdleAmbient"}));
  for (const char* name : kSoundsTheGamePlays) EXPECT_TRUE(names.count(name)) << name;
}

TEST(SoundTableFile, MissingFieldsTakeTheirDefaultsAndBadEntriesAreSkipped) {
  LogCapture capture;
  const std::vector<GameSound> sounds = SoundTableFile::Read(R"({"sounds": [
      {"name": "Bare"},
      {"name": "Full", "typeOfSound": "lowPrio", "soundVolume": 0.5, "basePitch": 0.8, "pitchRandom": 0.2,
       "shouldLoop": true, "shouldRelaunch": true, "clipLength": 2.5},
      {"typeOfSound": "music"},
      {"name": "Odd", "typeOfSound": "loud"},
      {"name": "Text", "soundVolume": "high", "shouldLoop": 1}
  ]})",
                                                             "test");
  ASSERT_EQ(sounds.size(), 3u);
  EXPECT_EQ(sounds[0].name, "Bare");
  EXPECT_EQ(sounds[0].typeOfSound, SoundType::music);
  EXPECT_EQ(sounds[0].soundVolume, 1.0f);
  EXPECT_EQ(sounds[0].basePitch, 1.0f);
  EXPECT_EQ(sounds[0].pitchRandom, 0.0f);
  EXPECT_FALSE(sounds[0].shouldLoop);
  EXPECT_FALSE(sounds[0].shouldRelaunch);
  EXPECT_EQ(sounds[0].soundToPlay->length(), 1.0f);
  EXPECT_EQ(sounds[1].typeOfSound, SoundType::lowPrio);
  EXPECT_EQ(sounds[1].soundVolume, 0.5f);
  EXPECT_EQ(sounds[1].basePitch, 0.8f);
  EXPECT_EQ(sounds[1].pitchRandom, 0.2f);
  EXPECT_TRUE(sounds[1].shouldLoop);
  EXPECT_TRUE(sounds[1].shouldRelaunch);
  EXPECT_EQ(sounds[1].soundToPlay->length(), 2.5f);
  EXPECT_EQ(sounds[2].name, "Text");
  EXPECT_EQ(sounds[2].soundVolume, 1.0f);
  EXPECT_FALSE(sounds[2].shouldLoop);
  EXPECT_TRUE(capture.Contains("without a name"));
  EXPECT_TRUE(capture.Contains("unknown \"typeOfSound\" \"loud\""));
  EXPECT_TRUE(capture.Contains("\"soundVolume\" is not a number"));

  EXPECT_TRUE(SoundTableFile::Read("[1, 2]", "list").empty());
  EXPECT_TRUE(SoundTableFile::Load("/nonexistent/sounds.json").empty());
  EXPECT_TRUE(capture.Contains("not found"));
}

TEST(SoundTypeNames, ReadBackTheirKind) {
  for (int i = 0; i <= 6; ++i) {
    const auto type = static_cast<SoundType>(i);
    EXPECT_EQ(ParseSoundType(SoundTypeName(type)), type);
  }
  EXPECT_EQ(ParseSoundType("Music"), std::nullopt);
}

class AudioManagerTemplateTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::ResetForTests();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  }
  void TearDown() override {
    HeadlessTest::TearDown();
    SavableManager::ResetForTests();
  }
};

TEST_F(AudioManagerTemplateTest, TheTemplatePlaysTheGamesSounds) {
  GameObject* camera = GameObject::Create("Main Camera");
  camera->SetTag("MainCamera");
  GameObject* ship = GameObject::Create("Ship");
  GameObject* templ = Templates::Get("AudioManager");
  ASSERT_NE(templ, nullptr);
  Instantiate(templ);
  AudioManager* audio = AudioManager::instance.get();
  ASSERT_NE(audio, nullptr);
  for (const char* name : kSoundsTheGamePlays) EXPECT_NE(audio->FindSound(name), nullptr) << name;
  audio->CreateAllAudioSources(ship);
  EXPECT_FALSE(log.Contains("no template"));
  AudioBackend::ClearRecord();
  for (const char* name : kSoundsTheGamePlays) audio->PlaySound(name);
  EXPECT_EQ(AudioBackend::plays().size(), std::size(kSoundsTheGamePlays));
  EXPECT_FALSE(log.Contains("No sound un dictionnary"));
}

}  // namespace
