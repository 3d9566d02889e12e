// The headless sound output: it moves every playing source on by the real frame time times
// its pitch, ends clips at their length, and records every play for tests to read.
#pragma once
#include <functional>
#include <string>
#include <vector>

#include "platform/Vector3.h"

class AudioClip;
class AudioSource;

struct AudioPlayRecord {
  std::string clip;
  std::string source;  // the source's object name
  float volume = 1;
  float pitch = 1;
  bool loop = false;
  bool oneShot = false;
  Vector3 position;     // the source's world position when it started
  long long frame = 0;  // Time::frameCount() when it started
};

class AudioBackend {
public:
  // Every play since the last reset or ClearRecord, in order.
  static const std::vector<AudioPlayRecord>& plays();
  static size_t CountPlays(const std::string& clipName);
  static void ClearRecord();
  // Whether plays are recorded (they are unless turned off). A game session, where nothing
  // reads the record, turns it off so that it does not grow with every sound of the session;
  // turning it off forgets what it holds. The listener hears of every play either way.
  static void SetRecording(bool on);
  // Sources playing now (there is no limit on how many play at once).
  static int playingCount();

  // Run by the engine at the start of each frame: moves every playing source on by the real
  // frame time. Sources started in this frame start counting in the next.
  static void AdvanceAll();

  // A front end's sound output hears of every play here, after it is recorded when plays are
  // (one listener; an empty function removes it).
  using PlayListener = std::function<void(AudioSource&, const AudioClip&, const AudioPlayRecord&)>;
  static void SetPlayListener(PlayListener listener);

private:
  friend class AudioSource;
  static void Started(AudioSource& source, const AudioClip& clip, float volume, bool oneShot);
};
