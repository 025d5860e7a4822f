#include "platform/audio/device/AlSource.h"

#include <utility>

namespace engine {
namespace {
// From AL_SOFT_source_spatialize; the browser's OpenAL has no alext.h to take it from.
constexpr ALenum SOURCE_SPATIALIZE_SOFT = 0x1214;
}  // namespace

AlSource AlSource::create() {
  alGetError();
  ALuint id = 0;
  alGenSources(1, &id);
  if (alGetError() != AL_NO_ERROR) return {};
  alSourcei(id, AL_SOURCE_RELATIVE, AL_TRUE);
  alSource3f(id, AL_POSITION, 0.0f, 0.0f, 0.0f);
  // Without it the browser puts a panner node behind every mono source.
  if (alIsExtensionPresent("AL_SOFT_source_spatialize")) {
    alSourcei(id, SOURCE_SPATIALIZE_SOFT, AL_FALSE);
  }
  return AlSource(id);
}

AlSource::~AlSource() {
  release();
}

AlSource::AlSource(AlSource&& other) noexcept : id_(std::exchange(other.id_, 0)) {}

AlSource& AlSource::operator=(AlSource&& other) noexcept {
  if (this != &other) {
    release();
    id_ = std::exchange(other.id_, 0);
  }
  return *this;
}

void AlSource::start(ALuint buffer, bool loop, float gain) {
  if (id_ == 0) return;
  // A playing source refuses a new buffer.
  alSourceStop(id_);
  alSourcei(id_, AL_BUFFER, static_cast<ALint>(buffer));
  alSourcei(id_, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
  alSourcef(id_, AL_GAIN, gain);
  alSourcePlay(id_);
}

void AlSource::stop() {
  if (id_ != 0) alSourceStop(id_);
}

void AlSource::setGain(float gain) {
  if (id_ != 0) alSourcef(id_, AL_GAIN, gain);
}

bool AlSource::playing() const {
  if (id_ == 0) return false;
  ALint state = AL_STOPPED;
  alGetSourcei(id_, AL_SOURCE_STATE, &state);
  return state == AL_PLAYING;
}

void AlSource::release() {
  if (id_ == 0) return;
  alSourceStop(id_);
  alSourcei(id_, AL_BUFFER, 0);
  alDeleteSources(1, &id_);
  id_ = 0;
}

}  // namespace engine
