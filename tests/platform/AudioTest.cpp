/*
 * Checks how audio sources start, time and end their clips by stepping the engine in frames of
 * 1/60 s and comparing frame counts and positions with worked values. A test makes a source with
 * MakeSource, plays it, steps, and then reads either the source itself or AudioBackend, which
 * counts the sources playing and records plays. The record, the recording switch and the play
 * listener are static state, so a test that changes the switch or the listener has to put it back.
 * Refused plays are looked for in the fixture's log.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/GameObject.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "platform/Transform.h"
#include "platform/audio/AudioBackend.h"
#include "platform/audio/AudioSource.h"
#include "support/HeadlessFixture.h"

namespace {
class AudioTest : public HeadlessTest {
protected:
  // Play-on-awake is switched off so that the test alone decides in which frame playback begins.
  // The clip is named "Blast" whatever the source is called, and the record and CountPlays are
  // queried by that name.
  AudioSource* MakeSource(const std::string& name, float clipLength, GameObject* parent = nullptr) {
    auto* source = GameObject::Create(name, parent)->AddComponent<AudioSource>();
    source->SetPlayOnAwake(false);
    source->SetClip(AudioClip::Create("Blast", clipLength));
    return source;
  }
  // Frames of 1/60 s until the source falls silent, at most `limit`.
  int FramesUntilSilent(AudioSource* source, int limit = 1000) {
    int frames = 0;
    // The limit ends the loop for a source that does not fall silent, such as a looping one: the
    // caller then gets `limit` back and its comparison fails instead of the test hanging.
    while (source->isPlaying() && frames < limit) {
      Step();
      ++frames;
    }
    return frames;
  }
};
}  // namespace

TEST_F(AudioTest, ClipPlaysForItsLengthDividedByPitchInRealTime) {
  struct Case {
    float length, pitch, timeScale;
    int frames;
  };
  // Length over pitch gives the seconds: 0.5 / 0.5 is 1 s or 60 frames, 1 / 2 is 0.5 s or 30
  // frames. Time scales of 0 and 0.2 still give 60, because playback ignores scaled time. A clip
  // of length 0 counts as playing until the first step, hence 1 frame.
  const Case cases[] = {{1, 1, 1, 60}, {1, 2, 1, 30}, {0.5f, 0.5f, 1, 60}, {1, 1, 0, 60}, {1, 1, 0.2f, 60},
                        {0, 1, 1, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "length " << c.length << " pitch " << c.pitch << " scale " << c.timeScale);
    // The reset has to come before the case's own set-up, so that it cannot undo it.
    Engine::Reset();
    Time::SetTimeScale(c.timeScale);
    AudioSource* source = MakeSource("Speaker", c.length);
    source->SetPitch(c.pitch);
    source->Play();
    EXPECT_TRUE(source->isPlaying());
    EXPECT_EQ(FramesUntilSilent(source), c.frames);
    // A clip that has run out leaves the position at 0, not at the clip's length.
    EXPECT_EQ(source->time(), 0.0f);
  }
}

TEST_F(AudioTest, TimeCountsFromTheFrameAfterThePlay) {
  AudioSource* source = MakeSource("Speaker", 2);
  Step();
  source->Play();
  // No frame has passed since Play, so the position is exactly 0; the next 30 frames bring it to
  // 30 / 60 = 0.5 s.
  EXPECT_EQ(source->time(), 0.0f);
  Step(30);
  EXPECT_NEAR(source->time(), 0.5f, 1e-5f);
  source->Play();  // restarts
  EXPECT_EQ(source->time(), 0.0f);
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
  // Stop takes effect at once: the count drops without another step.
  EXPECT_EQ(AudioBackend::playingCount(), 0);
}

TEST_F(AudioTest, LoopingClipWrapsAndPlaysOnUntilStopped) {
  AudioSource* source = MakeSource("Engine", 0.5f);
  source->SetLoop(true);
  source->Play();
  Step(45);  // 0.75 s
  EXPECT_TRUE(source->isPlaying());
  // One full pass of 0.5 s is taken off the 0.75 s, which leaves 0.25 s of the second pass.
  EXPECT_NEAR(source->time(), 0.25f, 1e-4f);
  StepSeconds(10);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  Step();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, SeventySourcesPlayAtOnce) {
  GameObject* folder = GameObject::Create("PlayerAudioFolder");
  std::vector<AudioSource*> sources;
  for (int i = 0; i < 70; ++i) sources.push_back(MakeSource("PlayerAudioSource_" + std::to_string(i), 1, folder));
  for (AudioSource* s : sources) s->Play();
  // The clips last 1 s, so after 30 frames all 70 must still sound, none dropped to make room for
  // another. After 60 they have ended, while the record still counts their plays.
  Step(30);
  EXPECT_EQ(AudioBackend::playingCount(), 70);
  for (AudioSource* s : sources) EXPECT_TRUE(s->isPlaying());
  Step(30);
  EXPECT_EQ(AudioBackend::playingCount(), 0);
  EXPECT_EQ(AudioBackend::CountPlays("Blast"), 70u);
}

TEST_F(AudioTest, EveryPlayIsRecordedWithItsSourceAndSettings) {
  GameObject* ship = GameObject::Create("Ship");
  ship->transform().SetPosition({5, 2, 0});
  AudioSource* source = MakeSource("PlayerAmbientSource", 3, ship);
  source->SetVolume(0.4f);
  source->SetPitch(1.1f);
  Step(2);
  source->Play();
  source->PlayOneShot(AudioClip::Create("Click", 0.1f), 0.5f);

  // Ends the test on a wrong size, because the elements are indexed next.
  ASSERT_EQ(AudioBackend::plays().size(), 2u);
  const AudioPlayRecord& first = AudioBackend::plays()[0];
  EXPECT_EQ(first.clip, "Blast");
  EXPECT_EQ(first.source, "PlayerAmbientSource");
  EXPECT_FLOAT_EQ(first.volume, 0.4f);
  EXPECT_FLOAT_EQ(first.pitch, 1.1f);
  EXPECT_EQ(first.frame, Time::frameCount());
  EXPECT_EQ(first.position, Vector3(5, 2, 0));  // the source follows its parent
  EXPECT_FALSE(first.oneShot);
  const AudioPlayRecord& second = AudioBackend::plays()[1];
  EXPECT_EQ(second.clip, "Click");
  EXPECT_TRUE(second.oneShot);
  // The scale given to the one-shot multiplies the source's volume: 0.5 * 0.4 = 0.2.
  EXPECT_FLOAT_EQ(second.volume, 0.2f);

  AudioBackend::ClearRecord();
  EXPECT_TRUE(AudioBackend::plays().empty());
  // Fills the record again, so that finding it empty afterwards shows that Engine::Reset clears it
  // too.
  source->Play();
  Engine::Reset();
  EXPECT_TRUE(AudioBackend::plays().empty());
}

// A game session keeps no record (nothing reads it there): the sound output still hears of
// every play, with the same settings, and the record neither holds nor grows.
TEST_F(AudioTest, WithoutTheRecordTheListenerStillHearsEveryPlay) {
  AudioSource* source = MakeSource("Gun", 3);
  source->SetVolume(0.4f);
  source->Play();
  // The destructor restores the static switch and listener on every way out, including the early
  // return of a failed ASSERT. A listener left installed would refer to a vector that no longer
  // exists.
  struct Restore {
    ~Restore() {
      AudioBackend::SetRecording(true);
      AudioBackend::SetPlayListener(nullptr);
    }
  } restore;
  std::vector<AudioPlayRecord> heard;
  AudioBackend::SetPlayListener(
      [&](AudioSource&, const AudioClip&, const AudioPlayRecord& record) { heard.push_back(record); });
  AudioBackend::SetRecording(false);
  EXPECT_TRUE(AudioBackend::plays().empty());  // what it held is forgotten
  for (int i = 0; i < 3; ++i) {
    source->Play();
    source->PlayOneShot(AudioClip::Create("Click", 0.1f), 0.5f);
    Step();
  }
  EXPECT_TRUE(AudioBackend::plays().empty());
  // Three rounds of two plays make six: even indexes hold the clip, odd ones the one-shot, so 4
  // and 5 are the last round.
  ASSERT_EQ(heard.size(), 6u);
  EXPECT_EQ(heard[4].clip, "Blast");
  EXPECT_FLOAT_EQ(heard[4].volume, 0.4f);
  EXPECT_FALSE(heard[4].oneShot);
  EXPECT_EQ(heard[5].clip, "Click");
  EXPECT_FLOAT_EQ(heard[5].volume, 0.2f);
  EXPECT_TRUE(heard[5].oneShot);
  // The last round was played before the loop's final Step, so its frame is one behind the current
  // count.
  EXPECT_EQ(heard[5].frame, Time::frameCount() - 1);
  EXPECT_TRUE(source->isPlaying());  // playback itself does not depend on the record

  AudioBackend::SetRecording(true);
  source->Play();
  // The record starts again from this play alone, while the listener has heard all seven.
  ASSERT_EQ(AudioBackend::plays().size(), 1u);
  EXPECT_EQ(heard.size(), 7u);
}

TEST_F(AudioTest, OneShotsLayerOverTheClipWithoutTouchingIt) {
  AudioSource* source = MakeSource("Camera", 1);
  source->SetClip(nullptr);
  source->Play();  // nothing to play
  EXPECT_FALSE(source->isPlaying());
  // The shots last 15 and 30 frames. The source counts as playing until the longer one ends, so it
  // still plays after 15 frames and is silent after 30.
  source->PlayOneShot(AudioClip::Create("Shot", 0.25f));
  source->PlayOneShot(AudioClip::Create("Shot", 0.5f));
  EXPECT_TRUE(source->isPlaying());
  EXPECT_EQ(source->clip(), nullptr);
  Step(15);
  EXPECT_TRUE(source->isPlaying());
  Step(15);
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, InactiveOrDisabledSourceRefusesAndDeactivationStops) {
  AudioSource* source = MakeSource("Speaker", 5);
  source->SetEnabled(false);
  source->Play();
  EXPECT_FALSE(source->isPlaying());
  EXPECT_TRUE(log.Contains("cannot play"));
  // A refused play leaves a log entry but no record.
  EXPECT_TRUE(AudioBackend::plays().empty());

  source->SetEnabled(true);
  source->Play();
  Step();
  // Deactivating the object silences the 5 s clip at once, with no step in between.
  source->gameObject()->SetActive(false);  // parked in a pool
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioTest, CopiesFromATemplateTakeSettingsNotPlayback) {
  Templates::Register("TestAudioSourceTemplate", [] {
    GameObject* root = GameObject::Create("MusicSourceTemplate");
    auto* source = root->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Create("Music", 60));
    source->SetVolume(0.7f);
    source->SetLoop(true);
    source->SetPlayOnAwake(false);
    return root;
  });
  const GameObject* tpl = Templates::Get("TestAudioSourceTemplate");
  ASSERT_NE(tpl, nullptr);
  auto* music = Instantiate(tpl)->GetComponent<AudioSource>();
  EXPECT_FALSE(music->isPlaying());
  EXPECT_FLOAT_EQ(music->volume(), 0.7f);
  EXPECT_TRUE(music->loop());
  EXPECT_EQ(music->clip()->name(), "Music");
  music->Play();
  // The source is copied in mid-play, so a playing state carried over by the copy would show.
  Step(10);
  auto* copy = Instantiate(music->gameObject())->GetComponent<AudioSource>();
  EXPECT_FALSE(copy->isPlaying());
  EXPECT_TRUE(music->isPlaying());

  // With play-on-awake the copy starts as it appears.
  music->SetPlayOnAwake(true);
  EXPECT_TRUE(Instantiate(music->gameObject())->GetComponent<AudioSource>()->isPlaying());
}

TEST_F(AudioTest, SettingsAreKeptInRange) {
  AudioSource* source = MakeSource("Speaker", 1);
  source->SetVolume(1.5f);
  EXPECT_EQ(source->volume(), 1.0f);
  source->SetVolume(-1);
  EXPECT_EQ(source->volume(), 0.0f);
  source->SetPitch(-2);
  EXPECT_EQ(source->pitch(), 0.0f);
  // The position is held to the clip's length: 4 on a clip of 1 s becomes 1. Volume is likewise
  // held between 0 and 1, and a negative pitch becomes 0.
  source->SetTime(4);
  EXPECT_EQ(source->time(), 1.0f);
}
