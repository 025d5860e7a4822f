/*
 * Plays audio sources through OpenAL. Each source gets one voice of its own for its clip, while
 * one-shots share a fixed pool. Decoded clips are cached by name, and a clip that has to be
 * fetched first keeps a list of the sources waiting for it, which are started when it arrives.
 * Voices and waiting lists refer to sources by raw address, so forget() must be called before a
 * source is destroyed.
 */
#include "platform/audio/device/OpenAlDevice.h"

#include <algorithm>

#include "platform/assets/AssetStore.h"
#include "platform/audio/device/LateClipFetch.h"
#include "platform/audio/device/VorbisDecoder.h"
#include "platform/audio/device/WebAudioUnlock.h"
#include "platform/log/Log.h"

namespace engine {

std::unique_ptr<OpenAlDevice> OpenAlDevice::open() {
  std::optional<AlOutput> output = AlOutput::openDefault();
  if (!output) {
    Log::info("audio: no output device, running silent");
    return nullptr;
  }
  return std::unique_ptr<OpenAlDevice>(new OpenAlDevice(std::move(*output)));
}

// Opens the output once per run. A failed attempt is remembered too, so later calls return false
// without trying again.
bool OpenAlDevice::installDefault() {
  static bool tried = false;
  static std::unique_ptr<OpenAlDevice> device;
  if (!tried) {
    tried = true;
    device = open();
    if (device) {
      AudioDevice::install(device.get());
      resumeWebAudioOnGesture();
    }
  }
  return device != nullptr;
}

void OpenAlDevice::prefetch(std::string_view clip) {
  // The cast gives null both when no device is installed and when it is of another kind; either
  // way nothing is loaded.
  if (auto* device = dynamic_cast<OpenAlDevice*>(AudioDevice::current())) device->bufferFor(clip);
}

OpenAlDevice::OpenAlDevice(AlOutput output) : output_(std::move(output)) {
  oneShots_.reserve(ONE_SHOT_VOICES);
  // OpenAL may run out of sources early; the pool then keeps the voices it got, possibly none.
  for (std::size_t i = 0; i < ONE_SHOT_VOICES; ++i) {
    AlSource source = AlSource::create();
    if (!source) break;
    oneShots_.push_back({std::move(source), nullptr, 0});
  }
  const ALCchar* name = alcGetString(output_.device(), ALC_DEVICE_SPECIFIER);
  Log::info(std::string("audio: playing through ") + (name ? name : "the default device"));
}

OpenAlDevice::~OpenAlDevice() {
  // Sources outliving the device (a world torn down at exit) must find it gone.
  if (AudioDevice::current() == this) AudioDevice::install(nullptr);
}

void OpenAlDevice::playOneShot(const AudioSource& source, const std::string& clip) {
  const ALuint buffer = bufferFor(clip);
  // A one-shot whose clip is still being fetched is dropped, not queued, but asking for it has
  // begun the fetch.
  if (buffer == 0) return;
  OneShotVoice* voice = voiceForOneShot();
  if (!voice) return;
  // A voice taken over while still sounding changes owner here, so the earlier source's stop() and
  // update() no longer reach it.
  voice->owner = &source;
  voice->startedAs = ++starts_;
  voice->source.start(buffer, false, gainOf(source));
}

void OpenAlDevice::play(const AudioSource& source) {
  if (source.clip.empty()) return;
  const ALuint buffer = bufferFor(source.clip.path);
  if (buffer == 0) {
    if (auto it = fetching_.find(source.clip.path); it != fetching_.end()) {
      // Calling play() again during the fetch must not list the source twice, or its clip would be
      // started twice on arrival.
      if (std::find(it->second.begin(), it->second.end(), &source) == it->second.end())
        it->second.push_back(&source);
    }
    return;
  }
  // The first play creates an empty entry that is filled below; later plays reuse the voice. If
  // OpenAL has none to give, the entry is removed, so the next play tries again.
  AlSource& voice = ownVoices_[&source];
  if (!voice) voice = AlSource::create();
  if (!voice) {
    ownVoices_.erase(&source);
    return;
  }
  voice.start(buffer, source.loop, gainOf(source));
}

void OpenAlDevice::stop(const AudioSource& source) {
  if (auto it = ownVoices_.find(&source); it != ownVoices_.end()) it->second.stop();
  for (OneShotVoice& voice : oneShots_) {
    if (voice.owner == &source) voice.source.stop();
  }
}

void OpenAlDevice::update(const AudioSource& source) {
  const float gain = gainOf(source);
  if (auto it = ownVoices_.find(&source); it != ownVoices_.end()) it->second.setGain(gain);
  for (OneShotVoice& voice : oneShots_) {
    if (voice.owner == &source) voice.source.setGain(gain);
  }
}

void OpenAlDevice::forget(const AudioSource& source) {
  // Erasing the entry also stops and deletes its OpenAL source. Pool voices are kept for others
  // and only lose their owner, so a new source at the same address cannot be mistaken for this
  // one.
  ownVoices_.erase(&source);
  for (auto& [clip, waiting] : fetching_) std::erase(waiting, &source);
  for (OneShotVoice& voice : oneShots_) {
    if (voice.owner != &source) continue;
    voice.source.stop();
    voice.owner = nullptr;
  }
}

// Gives 0 for a clip that is missing, unreadable or still on its way.
ALuint OpenAlDevice::bufferFor(std::string_view clip) {
  if (auto it = buffers_.find(clip); it != buffers_.end()) return it->second.id();
  if (fetching_.contains(clip)) return 0;
  std::optional<std::string> bytes = AssetStore::bytes(clip);
  if (!bytes && fetchesLateClips()) {
    fetch(clip);
    return 0;
  }
  // The entry is made before the outcome is known, so a failed clip stays cached as an empty
  // buffer and its error is logged once, not at every play.
  AlBuffer& buffer = buffers_[std::string(clip)];
  if (!bytes) {
    Log::error("audio: missing clip " + std::string(clip));
    return 0;
  }
  buffer = load(clip, *bytes);
  return buffer.id();
}

AlBuffer OpenAlDevice::load(std::string_view clip, std::string_view bytes) {
  std::string why;
  std::optional<PcmClip> pcm = decodeClip(bytes, &why);
  if (!pcm) {
    Log::error("audio: cannot read clip " + std::string(clip) + ": " + why);
    return {};
  }
  AlBuffer buffer = AlBuffer::upload(*pcm);
  if (!buffer) Log::error("audio: the output refused clip " + std::string(clip));
  return buffer;
}

void OpenAlDevice::fetch(std::string_view clip) {
  // The entry must exist before the fetch starts: bufferFor() uses it to avoid a second fetch, and
  // lateClipArrived() ignores clips without one.
  fetching_.try_emplace(std::string(clip));
  // The fetch may end after the device is gone; the weak pointer then fails to lock and the result
  // is dropped.
  std::weak_ptr<OpenAlDevice*> device = self_;
  fetchLateClip(std::string(clip),
                [device, name = std::string(clip)](std::optional<std::string> bytes) {
                  if (auto alive = device.lock()) (*alive)->lateClipArrived(name, bytes);
                });
}

void OpenAlDevice::lateClipArrived(const std::string& clip,
                                   const std::optional<std::string>& bytes) {
  auto it = fetching_.find(clip);
  if (it == fetching_.end()) return;
  // The list is moved out because erasing the entry would destroy it.
  const std::vector<const AudioSource*> waiting = std::move(it->second);
  fetching_.erase(it);
  AlBuffer& buffer = buffers_[clip];
  if (!bytes) {
    Log::error("audio: missing clip " + clip);
    return;
  }
  buffer = load(clip, *bytes);
  if (!buffer) return;
  Log::info("audio: " + clip + " arrived after the first frame");
  // Sources stopped or gone meanwhile were taken off the list or are no longer playing.
  for (const AudioSource* source : waiting) {
    // play() reads the source's clip afresh, so a source given another clip while waiting starts
    // that one.
    if (source->isPlaying()) play(*source);
  }
}

OpenAlDevice::OneShotVoice* OpenAlDevice::voiceForOneShot() {
  if (oneShots_.empty()) return nullptr;
  auto freeVoice = std::find_if(oneShots_.begin(), oneShots_.end(),
                                [](const OneShotVoice& v) { return !v.source.playing(); });
  if (freeVoice != oneShots_.end()) return &*freeVoice;
  // With every voice busy, the one started longest ago is taken: of voices numbered 7, 5 and 6,
  // that is 5.
  return &*std::min_element(
      oneShots_.begin(), oneShots_.end(),
      [](const OneShotVoice& a, const OneShotVoice& b) { return a.startedAs < b.startedAs; });
}

float OpenAlDevice::gainOf(const AudioSource& source) {
  return source.audibleVolume();
}

}  // namespace engine
