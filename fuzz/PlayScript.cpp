// The play-script parser of `sanguo sim` with every command the simulator registers.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "app/sim/Script.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  ParsedScript parsed = parseScript(fuzz::textOf(data, size));
  // A script is either played in full or refused with the line that is wrong.
  if (!parsed.error.empty() && !parsed.lines.empty()) {
    std::fprintf(stderr, "a refused script still has lines to play\n");
    std::abort();
  }
  for (const ScriptLine& line : parsed.lines) {
    if (!line.command || !(line.t >= 0)) {
      std::fprintf(stderr, "line %d passed without a command or a time\n", line.lineNumber);
      std::abort();
    }
  }
  return 0;
}
