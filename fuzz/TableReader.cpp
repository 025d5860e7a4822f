// The design table reader with the production table: any text as Data/生产配置表.txt.
#include <cstddef>
#include <cstdint>
#include <memory>

#include "core/common/ConfigParserManager.h"
#include "core/common/TextReader.h"
#include "core/production/生产配置表.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using Common::ConfigParserManager;
  ConfigParserManager::Files.clear();
  ConfigParserManager::Push(std::make_unique<生产配置表>(),
                            std::make_unique<Common::TextReader>(fuzz::textOf(data, size)),
                            "Data/生产配置表.txt");
  ConfigParserManager::LoadAllFiles();
  // The indexes answer for whatever rows were read.
  (void)生产配置表::GetDef("主城", "生产", 1);
  (void)生产配置表::GetDef_2("主城", "生产", 1);
  // Infos_2 outlives loads on purpose; across inputs it would only grow.
  生产配置表::Infos_1.clear();
  生产配置表::Infos_2.clear();
  ConfigParserManager::ErrorStr.clear();
  return 0;
}
