// The sound output on SDL's silent audio driver: sources' plays are heard on mixer channels
// as their rendered voices, a clip restarted on its source replaces itself, a stopped source
// goes quiet; a music track plays through the mixer's MIDI synthesiser, follows its source's
// volume and stops with it; without the sound font the music alone is silent.
#include <gtest/gtest.h>

#include <SDL2/SDL_mixer.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/GameData.h"
#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/frontend/SoundOutput.h"
#include "support/HeadlessFixture.h"

namespace {
// The loudest sample the mixer has put out since the last reset (read on its own thread).
std::atomic<int> loudest{0};
void Listen(void*, Uint8* stream, int bytes) {
  const auto* samples = reinterpret_cast<const int16_t*>(stream);
  int most = loudest.load();
  for (int i = 0; i < bytes / 2; ++i) most = std::max(most, std::abs(static_cast<int>(samples[i])));
  loudest.store(most);
}
// Waits (in real time: the mixer runs on its own clock) until the mixer is heard above
// `level`, at most `seconds`.
bool HeardWithin(float seconds, int level) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<float>(seconds);
  while (std::chrono::steady_clock::now() < until) {
    if (loudest.load() > level) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return false;
}

SynthVoice Beep(float length) {
  SynthVoice voice;
  voice.length = length;
  SynthLayer layer;
  layer.wave = SynthWave::Square;
  layer.frequency = 440;
  layer.sustain = length;
  layer.decay = 0;
  voice.layers = {layer};
  return voice;
}

class SoundOutputTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
  }
  void Open() {
    ASSERT_TRUE(sound.Open());
    loudest = 0;
    Mix_SetPostMix(Listen, nullptr);
  }
  void TearDown() override {
    if (sound.isOpen()) Mix_SetPostMix(nullptr, nullptr);
    sound.Close();
    HeadlessTest::TearDown();
  }
  AudioSource* Source(const char* name, std::shared_ptr<const AudioClip> clip, bool loop) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(std::move(clip));
    source->SetLoop(loop);
    return source;
  }
  static std::shared_ptr<const AudioClip> Track(const char* name) {
    return AudioClip::WithTrack(name, 150, GameData::Path(std::string("music/") + name + ".mid"));
  }
  SoundOutput sound;
};

TEST_F(SoundOutputTest, PlaysAreHeardUntilTheirSourceStops) {
  Open();
  AudioSource* hum = Source("AmbientAudioSource_0", AudioClip::WithVoice("Hum", 20, Beep(1)), true);
  AudioSource* shots = Source("PlayerAudioSource_0", AudioClip::WithVoice("BolterShot", 0.25f, Beep(0.25f)), false);
  hum->Play();
  shots->Play();
  shots->PlayOneShot(AudioClip::WithVoice("LaserShot", 0.2f, Beep(0.2f)));
  EXPECT_EQ(sound.playingChannels(), 3);
  EXPECT_TRUE(HeardWithin(2, 3000));
  // The hum starts again: still one channel for it.
  hum->Play();
  EXPECT_EQ(sound.playingChannels(), 3);
  // Switched off: its source stops and the channel with it.
  hum->Stop();
  sound.Update();
  EXPECT_EQ(sound.playingChannels(), 2);
  // A source that goes away takes its sounds with it.
  Destroy(shots->gameObject());
  Step();
  sound.Update();
  EXPECT_EQ(sound.playingChannels(), 0);
  // A clip without a voice has nothing to be heard.
  Source("Source", AudioClip::Create("Unwritten", 0.2f), false)->Play();
  EXPECT_EQ(sound.playingChannels(), 0);
}

TEST_F(SoundOutputTest, ClosedOutputHearsNothing) {
  Open();
  sound.Close();
  Source("Source", AudioClip::WithVoice("Target", 0.2f, Beep(0.2f)), false)->Play();
  EXPECT_EQ(sound.playingChannels(), 0);
  EXPECT_FALSE(sound.musicPlaying());
}

TEST_F(SoundOutputTest, EachTrackPlaysThroughTheMidiSynthesiserUntilItsSourceStops) {
  Open();
  ASSERT_TRUE(sound.musicReady()) << "the sound font " << SoundOutput::kDefaultSoundFont << " is missing";
  int loaded = 0;
  for (const char* name : {"MenuBGM", "Zone01BGM"}) {
    SCOPED_TRACE(name);
    // The track is loaded as its clip is made, before it is ever played.
    std::shared_ptr<const AudioClip> clip = Track(name);
    EXPECT_EQ(sound.loadedTracks(), ++loaded);
    AudioSource* music = Source("MusicSource", clip, true);
    music->SetVolume(0.6f);
    loudest = 0;
    music->Play();
    EXPECT_TRUE(sound.musicPlaying());
    EXPECT_EQ(Mix_VolumeMusic(-1), 77);  // 0.6 of the mixer's full volume
    EXPECT_EQ(sound.playingChannels(), 0);  // music has no channel of its own
    // The synthesiser's notes reach the mixer's output.
    EXPECT_TRUE(HeardWithin(3, 1000));
    music->SetVolume(0.3f);
    sound.Update();
    EXPECT_EQ(Mix_VolumeMusic(-1), 38);
    music->SetMute(true);
    sound.Update();
    EXPECT_EQ(Mix_VolumeMusic(-1), 0);
    music->SetMute(false);
    // The music switched off: the source stops, the track with it.
    music->Stop();
    sound.Update();
    EXPECT_FALSE(sound.musicPlaying());
    Destroy(music->gameObject());
    Step();
  }
  EXPECT_FALSE(log.Contains("sound:"));
}

TEST_F(SoundOutputTest, WithoutTheSoundFontOnlyTheMusicIsSilent) {
  sound.SetSoundFont("/nonexistent/General.sf2");
  Open();
  EXPECT_FALSE(sound.musicReady());
  AudioSource* music = Source("MusicSource", Track("MenuBGM"), true);
  music->Play();
  music->Play();
  sound.Update();
  EXPECT_FALSE(sound.musicPlaying());
  EXPECT_EQ(log.Count("sound font '/nonexistent/General.sf2' is missing"), 1u);
  // The effects are heard all the same.
  Source("PlayerAudioSource_0", AudioClip::WithVoice("Shot", 0.5f, Beep(0.5f)), false)->Play();
  EXPECT_EQ(sound.playingChannels(), 1);
  EXPECT_TRUE(HeardWithin(2, 3000));
}
// A mixer library that is not there, or one without the mixer's functions (SDL itself): the
// output does not open, says why once, and every play after is silence, not a crash.
TEST_F(SoundOutputTest, WithoutAUsableMixerLibraryTheGamePlaysSilent) {
  struct Case {
    const char* library;
    const char* diagnostic;
  };
  for (const Case& c : {Case{"libNoSuchMixer-9.so.0", "the mixer library 'libNoSuchMixer-9.so.0' did not load"},
                        Case{"libSDL2-2.0.so.0", "the mixer library 'libSDL2-2.0.so.0' lacks Mix_OpenAudio, "}}) {
    SCOPED_TRACE(c.library);
    const size_t said = log.Count("sound:");
    SoundOutput silent;
    silent.SetMixerLibrary(c.library);
    EXPECT_FALSE(silent.Open());
    EXPECT_FALSE(silent.isOpen());
    EXPECT_FALSE(silent.musicReady());
    EXPECT_EQ(log.Count(c.diagnostic), 1u);
    EXPECT_EQ(log.Count("sound:"), said + 1);
    AudioSource* effect = Source("PlayerAudioSource_0", AudioClip::WithVoice("Shot", 0.5f, Beep(0.5f)), false);
    effect->Play();
    AudioSource* music = Source("MusicSource", Track("MenuBGM"), true);
    music->Play();
    silent.Update();
    EXPECT_EQ(silent.playingChannels(), 0);
    EXPECT_FALSE(silent.musicPlaying());
    silent.Close();
    Destroy(effect->gameObject());
    Destroy(music->gameObject());
    Step();
  }
  // The real mixer still opens afterwards.
  Open();
  EXPECT_TRUE(sound.musicReady());
}
}  // namespace
