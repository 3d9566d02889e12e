/*
 * Holds the game's sound table to what the game needs: every listed name is registered once, has
 * sensible volume and pitch, and can really be heard as a voice or a track. It also scans the
 * source folders for names played in code, so a new call without a sound fails here. Inline tables
 * then pin down which mistakes drop an entry, which fall back to a default and which leave a
 * silent clip. The last test instantiates the AudioManager template and plays the whole list
 * through it, with AudioBackend recording the plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "content/SoundTableFile.h"
#include "core/AudioManager.h"
#include "core/PlayerSettings.h"
#include "core/SavableManager.h"
#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Transform.h"
#include "platform/GameData.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/VoiceSynth.h"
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
  // The game's own table has to load without a single log line, so even a mistake that is patched
  // over with a default fails here.
  EXPECT_TRUE(capture.Lines().empty());
  std::set<std::string> names;
  std::vector<std::string> relaunched;
  for (const GameSound& sound : sounds) {
    // insert reports false in second when the name is already in the set, which is how a repeated
    // entry shows up.
    EXPECT_TRUE(names.insert(sound.name).second) << "repeated: " << sound.name;
    // An assert rather than an expect, because the next lines go through the clip pointer.
    ASSERT_TRUE(sound.soundToPlay) << sound.name;
    EXPECT_EQ(sound.soundToPlay->name(), sound.name);
    EXPECT_GT(sound.soundToPlay->length(), 0.0f) << sound.name;
    EXPECT_GT(sound.soundVolume, 0.0f) << sound.name;
    EXPECT_LE(sound.soundVolume, 1.0f) << sound.name;
    // The lowest pitch a sound can draw must stay above zero. A base of 0.8 with 0.2 of randomness
    // goes down to 0.6, while 0.2 with 0.2 would fail.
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

// Every sound name the game's code plays by a written name (others are made from a name
// and a number, which the list above holds).
std::set<std::string> NamesPlayedInTheCode() {
  // The source folders are looked up beside the data folder, so this only works when the tests run
  // against a source tree.
  const std::filesystem::path root = std::filesystem::path(GameData::Folder()).parent_path();
  // Matches only calls whose first argument is a string literal right after the bracket; a name
  // held in a variable is not found. The raw string needs its own delimiter because the pattern
  // itself contains a closing bracket followed by a quote.
  const std::regex call(R"re((?:AudioManager::Play|PlaySound|PlaySoundIdleNut)\("([A-Za-z0-9_]+)")re");
  std::set<std::string> names;
  // A folder that doesn't exist makes the directory iterator throw, so renaming one fails the test
  // instead of quietly shrinking the scan.
  for (const char* folder : {"core", "combat", "run", "hub", "hub_ui", "content"})
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root / folder)) {
      if (entry.path().extension() != ".cpp" && entry.path().extension() != ".h") continue;
      std::ifstream in(entry.path());
      std::stringstream text;
      text << in.rdbuf();
      // The matches point into this string, so it needs a name and must outlive the loop below.
      const std::string code = text.str();
      for (std::sregex_iterator m(code.begin(), code.end(), call), end; m != end; ++m) names.insert((*m)[1]);
    }
  return names;
}

// Checks the sound itself rather than the table's fields: a music track must exist on disk, and a
// voice's rendered samples must be neither nearly silent nor clipped. It ends by comparing the
// sounds found with both the written list and the names scanned from the code.
TEST(SoundTableData, EverySoundIsHeardAsAVoiceOrATrack) {
  LogCapture capture;
  const std::vector<GameSound> sounds = SoundTableFile::Load(SoundTableFile::DefaultPath());
  std::set<std::string> heard;
  for (const GameSound& sound : sounds) {
    const AudioClip& clip = *sound.soundToPlay;
    if (sound.typeOfSound == SoundType::music) {
      // Music is a track file; everything else a written voice.
      EXPECT_TRUE(std::filesystem::is_regular_file(clip.track())) << sound.name;
      EXPECT_EQ(clip.voice(), nullptr) << sound.name;
      heard.insert(sound.name);
      continue;
    }
    ASSERT_NE(clip.voice(), nullptr) << sound.name;
    const std::vector<int16_t>& samples = clip.samples();
    // The rendered length must be exactly what the voice's own length gives, not the clip's
    // length, which may be longer.
    EXPECT_EQ(samples.size(), VoiceSynth::SampleCount(clip.voice()->length)) << sound.name;
    // A one-shot's sound is over before its clip, which the game's play follows.
    if (!sound.shouldLoop) {
      EXPECT_LE(clip.voice()->length, clip.length()) << sound.name;
    }
    int peak = 0;
    size_t atTheRails = 0;
    for (int16_t s : samples) {
      peak = std::max(peak, std::abs(static_cast<int>(s)));
      // Widening to int first lets -32768 become 32768, so both the lowest and the highest sample
      // values count as being at the rails.
      atTheRails += std::abs(static_cast<int>(s)) >= 32767;
    }
    EXPECT_GT(peak, 32767 / 8) << sound.name << " is nearly silent";
    // About one sample in 200 may touch the rails. With 10000 samples the limit is 51, so 50 pass;
    // the added 1 keeps the limit above zero for very short sounds, which may then have none.
    EXPECT_LT(atTheRails, samples.size() / 200 + 1) << sound.name << " clips";
    heard.insert(sound.name);
  }
  EXPECT_TRUE(capture.Lines().empty());
  for (const char* name : kSoundsTheGamePlays) EXPECT_TRUE(heard.count(name)) << name;
  const std::set<std::string> played = NamesPlayedInTheCode();
  // Makes sure the scan found a fair number of calls. With an empty set the loop below would check
  // nothing and still pass.
  EXPECT_GT(played.size(), 30u);
  for (const std::string& name : played) EXPECT_TRUE(heard.count(name)) << name << " is played but never heard";
}

TEST(SoundTableFile, AVoiceOrTrackThatCannotBeHeardIsNamed) {
  struct Case {
    const char* entry;
    const char* diagnostic;
  };
  // Each entry breaks one rule and is paired with a fragment of the message it must cause. In the
  // saw case at 440, a sustain of 0.2 and a decay of 0.1 end at 0.3 s, past the voice's 0.2 s. Hum
  // breaks the opposite rule: its layer fades out at 1.5 s, before the 2 s loop comes round.
  const Case cases[] = {
      {R"({"name": "Shot", "typeOfSound": "playerSound"})", "'Shot': it needs either a \"voice\" or a \"track\""},
      {R"({"name": "Shot", "typeOfSound": "playerSound", "clipLength": 0.2,
           "voice": {"length": 0.5, "layers": [{"wave": "sine", "frequency": 440, "sustain": 0.1, "decay": 0.1}]}})",
       "'Shot': its voice's \"length\" 0.5 s is longer than its \"clipLength\" 0.2 s"},
      {R"({"name": "Shot", "typeOfSound": "playerSound",
           "voice": {"length": 0.2, "layers": [{"wave": "pulse", "frequency": 440, "sustain": 0.1, "decay": 0.1}]}})",
       "'Shot': its voice: layer 0: \"wave\" is not"},
      {R"({"name": "Shot", "typeOfSound": "playerSound",
           "voice": {"length": 0.2, "layers": [{"wave": "saw", "frequency": 440, "sustain": 0.2, "decay": 0.1}]}})",
       "'Shot': its voice: layer 0: it ends at 0.3 s, after the voice's \"length\" 0.2 s"},
      {R"({"name": "Shot", "typeOfSound": "playerSound",
           "voice": {"length": 0.2, "layers": [{"wave": "saw", "frequency": 90000, "sustain": 0.1, "decay": 0.1}]}})",
       "\"frequency\" is not a number from 20 to 20000"},
      {R"({"name": "Hum", "typeOfSound": "ambient", "shouldLoop": true,
           "voice": {"length": 2, "layers": [{"wave": "sine", "frequency": 60, "sustain": 1, "decay": 0.5}]}})",
       "'Hum': its voice: layer 0: a looping voice's layers sound at once and on past its end"},
      {R"({"name": "Song", "track": "../../etc/passwd.mid"})", "is no .mid file inside the data folder"},
      {R"({"name": "Song", "track": "music/NoSuchSong.mid"})", "the track 'music/NoSuchSong.mid' is missing"},
  };
  for (const Case& c : cases) {
    // A new capture for each case keeps an earlier case's message from satisfying this one.
    LogCapture capture;
    const std::vector<GameSound> sounds =
        SoundTableFile::Read(std::string(R"({"sounds": [)") + c.entry + "]}", "test");
    ASSERT_EQ(sounds.size(), 1u) << c.entry;  // still registered, heard as silence
    // Both the voice and the track must be absent: a source that fails its checks is dropped
    // whole, not kept in part.
    EXPECT_EQ(sounds[0].soundToPlay->voice(), nullptr) << c.entry;
    EXPECT_TRUE(sounds[0].soundToPlay->track().empty()) << c.entry;
    EXPECT_TRUE(capture.Contains(c.diagnostic)) << c.entry;
  }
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
  // Of five entries, the one without a name and the one with an unknown type are dropped. A
  // wrongly typed optional field is milder: Text stays, with the defaults for its volume and loop
  // flag, and moves up to index 2.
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

  // A list at the top level and a file that isn't there both give an empty result instead of an
  // exception.
  EXPECT_TRUE(SoundTableFile::Read("[1, 2]", "list").empty());
  EXPECT_TRUE(SoundTableFile::Load("/nonexistent/sounds.json").empty());
  EXPECT_TRUE(capture.Contains("not found"));
}

TEST(SoundTypeNames, ReadBackTheirKind) {
  // Covers the values 0 to 6. A new kind of sound needs this bound raised, or its name goes
  // unchecked.
  for (int i = 0; i <= 6; ++i) {
    const auto type = static_cast<SoundType>(i);
    EXPECT_EQ(ParseSoundType(SoundTypeName(type)), type);
  }
  // Parsing is case-sensitive, and an unknown name gives no value rather than a default kind.
  EXPECT_EQ(ParseSoundType("Music"), std::nullopt);
}

// Gives each test fresh player settings, since the sound switches live in the static
// SavableManager and would otherwise carry over from one test to the next.
class AudioManagerTemplateTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    SavableManager::ResetForTests();
    SavableManager::PlayerData = std::make_unique<PlayerSettings>();
  }
  void TearDown() override {
    // The base goes first, so the settings are still there while it tears the scene down.
    HeadlessTest::TearDown();
    SavableManager::ResetForTests();
  }
};

TEST_F(AudioManagerTemplateTest, TheTemplatePlaysTheGamesSounds) {
  GameObject* camera = GameObject::Create("Main Camera");
  // The tag, not just the name, marks this object as the main camera.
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
  // Drops anything recorded while the sources were being built, so the count below covers only the
  // loop.
  AudioBackend::ClearRecord();
  for (const char* name : kSoundsTheGamePlays) audio->PlaySound(name);
  // One recorded play for each name shows that every sound reached a source; a registered sound
  // that found none would leave the count short.
  EXPECT_EQ(AudioBackend::plays().size(), std::size(kSoundsTheGamePlays));
  EXPECT_FALSE(log.Contains("No sound un dictionnary"));
}

}  // namespace
