/*
 * Copies decoded samples into an OpenAL buffer and sees that its name is deleted once. Name 0
 * means empty, and a move leaves 0 behind.
 */
#include "platform/audio/device/AlBuffer.h"

#include <utility>

namespace engine {

AlBuffer AlBuffer::upload(const PcmClip& clip) {
  // Reading the error also clears it, so an older failure isn't blamed on this upload.
  alGetError();
  ALuint id = 0;
  alGenBuffers(1, &id);
  if (alGetError() != AL_NO_ERROR) return {};
  // Owned from here on, so the failure return below deletes the name.
  AlBuffer buffer(id);
  const ALenum format = clip.channels == 2 ? AL_FORMAT_STEREO16 : AL_FORMAT_MONO16;
  alBufferData(id, format, clip.samples.data(),
               static_cast<ALsizei>(clip.samples.size() * sizeof(clip.samples[0])),
               clip.sampleRate);
  if (alGetError() != AL_NO_ERROR) return {};
  return buffer;
}

AlBuffer::~AlBuffer() {
  release();
}

AlBuffer::AlBuffer(AlBuffer&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

AlBuffer& AlBuffer::operator=(AlBuffer&& other) noexcept {
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void AlBuffer::release() {
  if (id_ != 0) alDeleteBuffers(1, &id_);
  id_ = 0;
}

}  // namespace engine
