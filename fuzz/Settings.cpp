// The player's settings read from their stored text. Settings that read must write back
// to a text that reads as the same settings.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "core/游戏设置.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto settings = 游戏设置::fromStoredText(fuzz::textOf(data, size));
  if (!settings) return 0;
  std::string stored = settings->toStoredText();
  auto again = 游戏设置::fromStoredText(stored);
  if (!again || again->toStoredText() != stored) {
    std::fprintf(stderr, "the settings do not survive a write and a read: %s\n", stored.c_str());
    std::abort();
  }
  return 0;
}
