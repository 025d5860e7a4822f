/*
 * Holds what a scene object's sound should be doing and passes each call on to the installed audio
 * device, or skips that step when there is none. The device is handed the source itself and reads
 * its state back, so a method changes the source first and calls the device second. The device
 * pointer and the channel mute flags are shared by all sources.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <array>

#include "platform/scene/World.h"

namespace engine {
namespace {
AudioDevice*& device() {
  static AudioDevice* d = nullptr;
  return d;
}

std::array<bool, 2>& mutedChannels() {
  static std::array<bool, 2> muted{};
  return muted;
}
}  // namespace

AudioDevice* AudioDevice::current() {
  return device();
}
void AudioDevice::install(AudioDevice* d) {
  device() = d;
}

ENGINE_REGISTER(AudioSource, Component) {
  ENGINE_FIELDS(t, clip, volume, mute, loop, playOnAwake, channel);
  t.computed("playing", [](const AudioSource& s) { return s.isPlaying(); });
  t.computed("audible",
             [](const AudioSource& s) { return s.isPlaying() && s.audibleVolume() > 0; });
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

void AudioSource::setChannel(AudioChannel c) {
  channel = c;
  if (auto* d = AudioDevice::current()) d->update(*this);
}

float AudioSource::audibleVolume() const {
  return mute || channelMuted(channel) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::setChannelMuted(AudioChannel c, bool muted) {
  bool& flag = mutedChannels()[static_cast<std::size_t>(c)];
  if (flag == muted) return;
  flag = muted;
  AudioDevice* d = AudioDevice::current();
  if (!d) return;
  // The flag is already stored here, so audibleVolume() gives the new value when the device asks
  // each source for it.
  World::get().forEachObjectOfType<AudioSource>(
      [&](AudioSource* s) {
        if (s->channel == c) d->update(*s);
      },
      true);
}

bool AudioSource::channelMuted(AudioChannel c) {
  return mutedChannels()[static_cast<std::size_t>(c)];
}

// The playing state is dropped, not paused: when the object comes back, onEnable() starts the clip
// again only if playOnAwake is set.
void AudioSource::onDisable() {
  if (!playing_) return;
  playing_ = false;
  if (auto* d = AudioDevice::current()) d->stop(*this);
}

void AudioSource::onDestroy() {
  if (auto* d = AudioDevice::current()) d->forget(*this);
}

}  // namespace engine
