#pragma once
// The game's sound output over OpenAL: OpenAL Soft on the desktop, the browser's Web Audio
// through Emscripten's OpenAL on the web. Clips are Ogg Vorbis (or WAV) assets decoded
// once and kept; one-shots share a small pool of voices, and each AudioSource that plays its
// own clip (music, the run loop) gets a voice of its own. In the browser a clip missing from
// the package is fetched (LateClipFetch.h); a source that plays it starts when it arrives.
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/audio/device/AlBuffer.h"
#include "platform/audio/device/AlOutput.h"
#include "platform/audio/device/AlSource.h"

namespace engine {

class OpenAlDevice final : public AudioDevice {
 public:
  /// One-shots heard at once; a new one past this replaces the oldest.
  static constexpr std::size_t ONE_SHOT_VOICES = 16;

  /// The default output, or null with one line logged when there is none.
  static std::unique_ptr<OpenAlDevice> open();
  /// Opens the default output and installs it for every AudioSource; without one the game
  /// runs silent. Call it before the first scene loads, so that sources playing on awake
  /// are heard. Later calls do nothing. Returns whether sound is on.
  static bool installDefault();
  /// Loads a clip ahead of its first play: in the browser, one left out of the first
  /// package starts downloading, so that the first time it plays it is heard. Nothing
  /// without a device.
  static void prefetch(std::string_view clip);

  ~OpenAlDevice() override;
  OpenAlDevice(const OpenAlDevice&) = delete;
  OpenAlDevice& operator=(const OpenAlDevice&) = delete;

  void playOneShot(const AudioSource& source, const std::string& clip) override;
  void play(const AudioSource& source) override;
  void stop(const AudioSource& source) override;
  void update(const AudioSource& source) override;
  void forget(const AudioSource& source) override;

 private:
  struct OneShotVoice {
    AlSource source;
    const AudioSource* owner = nullptr;
    std::uint64_t startedAs = 0;  ///< start order, to find the oldest
  };

  explicit OpenAlDevice(AlOutput output);
  /// The clip's buffer, loaded on first use; 0 when it cannot play (said once in the log)
  /// or is still being fetched.
  ALuint bufferFor(std::string_view clip);
  /// Decodes and uploads a clip's file; an empty buffer (and the reason logged) on failure.
  static AlBuffer load(std::string_view clip, std::string_view bytes);
  void fetch(std::string_view clip);
  void lateClipArrived(const std::string& clip, const std::optional<std::string>& bytes);
  OneShotVoice* voiceForOneShot();
  static float gainOf(const AudioSource& source);

  // Declared in the order they must be released in reverse: sources, buffers, context.
  AlOutput output_;
  std::map<std::string, AlBuffer, std::less<>> buffers_;  ///< an empty buffer: unplayable
  std::vector<OneShotVoice> oneShots_;
  std::unordered_map<const AudioSource*, AlSource> ownVoices_;
  /// Clips on their way, each with the sources that asked to play them meanwhile.
  std::map<std::string, std::vector<const AudioSource*>, std::less<>> fetching_;
  /// Lets a fetch that lands after the device closed find it gone.
  std::shared_ptr<OpenAlDevice*> self_ = std::make_shared<OpenAlDevice*>(this);
  std::uint64_t starts_ = 0;
};

}  // namespace engine
