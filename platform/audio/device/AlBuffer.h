#pragma once
// An OpenAL buffer holding one decoded clip. Owns its name; move-only.
#include <AL/al.h>

#include "platform/audio/device/WavDecoder.h"

namespace engine {

class AlBuffer {
 public:
  AlBuffer() = default;
  /// Uploads the clip; an empty buffer (false) when OpenAL refuses it.
  static AlBuffer upload(const PcmClip& clip);

  ~AlBuffer();
  AlBuffer(AlBuffer&& other) noexcept;
  AlBuffer& operator=(AlBuffer&& other) noexcept;
  AlBuffer(const AlBuffer&) = delete;
  AlBuffer& operator=(const AlBuffer&) = delete;

  [[nodiscard]] ALuint id() const { return id_; }
  explicit operator bool() const { return id_ != 0; }

 private:
  explicit AlBuffer(ALuint id) : id_(id) {}
  void release();

  ALuint id_ = 0;
};

}  // namespace engine
