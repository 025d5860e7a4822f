/*
 * Opens the default OpenAL device with a current context and closes both in reverse order. Null
 * marks what isn't held, so a moved-from object closes nothing.
 */
#include "platform/audio/device/AlOutput.h"

#include <utility>

#include "platform/audio/device/StderrSilencer.h"

namespace engine {

std::optional<AlOutput> AlOutput::openDefault() {
  ALCdevice* device = nullptr;
  {
    // Each backend that finds no hardware prints its own complaint; the caller says it once.
    StderrSilencer quiet;
    device = alcOpenDevice(nullptr);
  }
  if (!device) return std::nullopt;
  ALCcontext* context = alcCreateContext(device, nullptr);
  // No AlOutput owns the handles yet, so a failure here has to free them by hand.
  if (!context || !alcMakeContextCurrent(context)) {
    if (context) alcDestroyContext(context);
    alcCloseDevice(device);
    return std::nullopt;
  }
  return AlOutput(device, context);
}

AlOutput::~AlOutput() {
  close();
}

AlOutput::AlOutput(AlOutput&& other) noexcept
    : device_(std::exchange(other.device_, nullptr)),
      context_(std::exchange(other.context_, nullptr)) {}

AlOutput& AlOutput::operator=(AlOutput&& other) noexcept {
  if (this != &other) {
    close();
    device_ = std::exchange(other.device_, nullptr);
    context_ = std::exchange(other.context_, nullptr);
  }
  return *this;
}

void AlOutput::close() {
  if (context_) {
    // A current context can't be destroyed, so it is detached first, but a different current
    // context is left alone.
    if (alcGetCurrentContext() == context_) alcMakeContextCurrent(nullptr);
    alcDestroyContext(context_);
  }
  if (device_) alcCloseDevice(device_);
  context_ = nullptr;
  device_ = nullptr;
}

}  // namespace engine
