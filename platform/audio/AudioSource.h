#pragma once
// A sound source on a scene object. What it plays goes to the audio device that the front
// end installs; without one (the simulator, a machine with no sound card) it stays silent
// but keeps its state, so the game behaves the same.
#include <string>

#include "platform/reflect/Reflect.h"

namespace engine {

class AudioSource;

/// Which of the player's two sound switches a source follows: the background music, or
/// every other sound (effects, the run loop).
enum class AudioChannel { Sound, Music };

/// The sound output. The desktop and web front ends install a real one.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;
  virtual void playOneShot(const AudioSource& source, const std::string& clip) = 0;
  virtual void play(const AudioSource& source) = 0;  ///< the source's own clip
  virtual void stop(const AudioSource& source) = 0;
  /// The source's volume or mute changed.
  virtual void update(const AudioSource& source) = 0;
  virtual void forget(const AudioSource& source) = 0;

  static AudioDevice* current();
  static void install(AudioDevice* device);
};

class AudioSource : public Component {
  ENGINE_COMPONENT(AudioSource)
 public:
  AssetPath clip;
  float volume = 1.0f;
  bool mute = false;
  bool loop = false;
  bool playOnAwake = false;
  AudioChannel channel = AudioChannel::Sound;

  void play();
  void stop();
  /// Plays a clip once on top of whatever the source plays, at the source's volume.
  void playOneShot(const AssetPath& oneShot);
  void setVolume(float v);
  void setMute(bool m);
  void setChannel(AudioChannel c);
  /// What the device plays it at: 0 while it or its channel is muted, else its volume.
  [[nodiscard]] float audibleVolume() const;

  /// Silences or restores every source of a channel at once (the player's settings). Each
  /// source keeps its own volume and mute, so a video's mute and unmute cannot undo it.
  static void setChannelMuted(AudioChannel c, bool muted);
  [[nodiscard]] static bool channelMuted(AudioChannel c);
  [[nodiscard]] bool isPlaying() const { return playing_; }
  /// How many one-shots this source started (sounds are checked through it in tests).
  [[nodiscard]] int oneShotCount() const { return oneShots_; }

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  bool playing_ = false;
  int oneShots_ = 0;
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::AudioChannel, {engine::AudioChannel::Sound, "Sound"},
                  {engine::AudioChannel::Music, "Music"});
