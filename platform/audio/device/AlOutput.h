#pragma once
// The default OpenAL output device with its one context, made current while it lives.
// Move-only; closing it ends every source and buffer made under it, so those must go first.
#include <AL/alc.h>

#include <optional>

namespace engine {

class AlOutput {
 public:
  /// None when the machine has no output (no sound card, no audio in the browser).
  static std::optional<AlOutput> openDefault();

  ~AlOutput();
  AlOutput(AlOutput&& other) noexcept;
  AlOutput& operator=(AlOutput&& other) noexcept;
  AlOutput(const AlOutput&) = delete;
  AlOutput& operator=(const AlOutput&) = delete;

  [[nodiscard]] ALCdevice* device() const { return device_; }

 private:
  AlOutput(ALCdevice* device, ALCcontext* context) : device_(device), context_(context) {}
  void close();

  ALCdevice* device_ = nullptr;
  ALCcontext* context_ = nullptr;
};

}  // namespace engine
