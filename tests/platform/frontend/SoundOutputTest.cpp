// The sound output on SDL's silent audio driver: sources' plays are heard on mixer channels,
// a clip restarted on its source replaces itself, and a stopped source goes quiet.
#include <gtest/gtest.h>

#include <cstdlib>

#include "platform/GameObject.h"
#include "platform/audio/AudioSource.h"
#include "platform/frontend/SoundOutput.h"
#include "support/HeadlessFixture.h"

namespace {
class SoundOutputTest : public HeadlessTest {
protected:
  void SetUp() override {
    HeadlessTest::SetUp();
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    ASSERT_TRUE(sound.Open());
  }
  void TearDown() override {
    sound.Close();
    HeadlessTest::TearDown();
  }
  AudioSource* Source(const char* name, const char* clip, float length, bool loop) {
    auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(AudioClip::Create(clip, length));
    source->SetLoop(loop);
    return source;
  }
  SoundOutput sound;
};

TEST_F(SoundOutputTest, PlaysAreHeardUntilTheirSourceStops) {
  AudioSource* music = Source("MusicSource", "MenuBGM", 120, true);
  AudioSource* shots = Source("PlayerAudioSource_0", "BolterShot", 0.25f, false);
  music->Play();
  shots->Play();
  shots->PlayOneShot(AudioClip::Create("LaserShot", 0.2f));
  EXPECT_EQ(sound.playingChannels(), 3);
  // The music starts again: still one channel for it.
  music->Play();
  EXPECT_EQ(sound.playingChannels(), 3);
  // Music switched off: its source stops and the channel with it.
  music->Stop();
  sound.Update();
  EXPECT_EQ(sound.playingChannels(), 2);
  // A source that goes away takes its sounds with it.
  Destroy(shots->gameObject());
  Step();
  sound.Update();
  EXPECT_EQ(sound.playingChannels(), 0);
}

TEST_F(SoundOutputTest, ClosedOutputHearsNothing) {
  sound.Close();
  Source("Source", "Target", 0.2f, false)->Play();
  EXPECT_EQ(sound.playingChannels(), 0);
}
}  // namespace
