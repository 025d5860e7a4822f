// The translation strings read from an XML document of any bytes.
#include "platform/ui/Translations.h"

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (engine::Translations::install(fuzz::textOf(data, size))) {
    (void)engine::Translations::translate("前往收集令牌");
  }
  fuzz::clearLog();
  return 0;
}
