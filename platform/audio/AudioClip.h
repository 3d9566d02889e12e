// A sound as the headless backend knows it: its name and its length in seconds (from the
// sound table). Clips are shared by the sources that play them.
#pragma once
#include <memory>
#include <string>

class AudioClip {
public:
  // A negative length is taken as 0.
  AudioClip(std::string name, float lengthSeconds);
  static std::shared_ptr<const AudioClip> Create(const std::string& name, float lengthSeconds) {
    return std::make_shared<const AudioClip>(name, lengthSeconds);
  }

  const std::string& name() const { return name_; }
  float length() const { return length_; }

private:
  std::string name_;
  float length_;
};
