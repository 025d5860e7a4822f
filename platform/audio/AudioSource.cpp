/*
 * Keeps each source's playing and volume state in the component and then passes the change on to
 * the installed audio device. With no device the state still changes the same way, so isPlaying
 * tells what was asked for, not what is heard.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>

namespace engine {
namespace {
AudioDevice*& device() {
  static AudioDevice* d = nullptr;
  return d;
}
}  // namespace

AudioDevice* AudioDevice::current() {
  return device();
}
void AudioDevice::install(AudioDevice* d) {
  device() = d;
}

ENGINE_REGISTER(AudioSource, Component) {
  ENGINE_FIELDS(t, clip, volume, mute, loop, playOnAwake);
  t.computed("playing", [](const AudioSource& s) { return s.isPlaying(); });
}

// Like a source that plays on wake, it starts again whenever its object comes back.
void AudioSource::onEnable() {
  if (playOnAwake) play();
}

void AudioSource::play() {
  playing_ = true;
  if (auto* d = AudioDevice::current()) d->play(*this);
}

void AudioSource::stop() {
  playing_ = false;
  if (auto* d = AudioDevice::current()) d->stop(*this);
}

void AudioSource::playOneShot(const AssetPath& oneShot) {
  if (oneShot.empty()) return;
  // Counted before the device is looked up, so the count rises in a silent run too.
  ++oneShots_;
  if (auto* d = AudioDevice::current()) d->playOneShot(*this, oneShot.path);
}

void AudioSource::setVolume(float v) {
  volume = std::clamp(v, 0.0f, 1.0f);
  if (auto* d = AudioDevice::current()) d->update(*this);
}

void AudioSource::setMute(bool m) {
  mute = m;
  if (auto* d = AudioDevice::current()) d->update(*this);
}

void AudioSource::onDisable() {
  if (!playing_) return;
  playing_ = false;
  if (auto* d = AudioDevice::current()) d->stop(*this);
}

void AudioSource::onDestroy() {
  // A device may hold this source by its address, so it has to let go before the object is freed.
  if (auto* d = AudioDevice::current()) d->forget(*this);
}

}  // namespace engine
