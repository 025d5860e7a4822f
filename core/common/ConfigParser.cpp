#include "core/common/ConfigParser.h"

#include <memory>
#include <string>
#include <utility>

#include "core/common/ConfigParserManager.h"
#include "core/common/TextReader.h"
#include "core/production/生产配置表.h"
#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"

namespace Common {
namespace {
constexpr const char* PRODUCTION_TABLE_ASSET = "Data/生产配置表";
constexpr const char* PRODUCTION_TABLE_FILE = "Data/生产配置表.txt";
}  // namespace

void ConfigParser::LoadAll() {
  ConfigParserManager::Files.clear();

  // A missing asset is already logged by the store; the table then has no reader and is
  // skipped, so start-up goes on with whatever the indexes hold.
  std::unique_ptr<TextReader> reader;
  if (auto text = engine::AssetStore::text(PRODUCTION_TABLE_ASSET)) {
    reader = std::make_unique<TextReader>(std::move(*text));
  }
  ConfigParserManager::Push(std::make_unique<生产配置表>(), std::move(reader),
                            PRODUCTION_TABLE_FILE);

  ConfigParserManager::LoadAllFiles();

  if (!ConfigParserManager::ErrorStr.empty()) {
    engine::Log::error(ConfigParserManager::ErrorStr);
  } else {
    engine::Log::info("配置表加载成功");
  }
}

}  // namespace Common
