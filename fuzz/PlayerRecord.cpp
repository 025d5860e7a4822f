// The player record read from its stored text. A record that reads must write back to a
// text that reads as the same record.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "core/PlayerData.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> badFields;
  auto record = PlayerData::fromStoredText(fuzz::textOf(data, size), &badFields);
  if (!record) return 0;
  std::string stored = record->toStoredText();
  auto again = PlayerData::fromStoredText(stored);
  if (!again || again->toStoredText() != stored) {
    std::fprintf(stderr, "the record does not survive a write and a read: %s\n", stored.c_str());
    std::abort();
  }
  return 0;
}
