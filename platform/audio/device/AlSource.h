#pragma once
// An OpenAL source that plays without position: the game's sounds are interface sounds and
// music, heard the same wherever the camera is. Owns its name; move-only.
#include <AL/al.h>

namespace engine {

class AlSource {
 public:
  AlSource() = default;
  /// A new source; an empty one (false) when OpenAL has no more to give.
  static AlSource create();

  ~AlSource();
  AlSource(AlSource&& other) noexcept;
  AlSource& operator=(AlSource&& other) noexcept;
  AlSource(const AlSource&) = delete;
  AlSource& operator=(const AlSource&) = delete;

  /// Stops whatever plays and starts the buffer from its beginning.
  void start(ALuint buffer, bool loop, float gain);
  void stop();
  void setGain(float gain);
  [[nodiscard]] bool playing() const;

  [[nodiscard]] ALuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  explicit AlSource(ALuint id) : id_(id) {}
  void release();

  ALuint id_ = 0;
};

}  // namespace engine
