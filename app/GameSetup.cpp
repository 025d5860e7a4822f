#include "app/GameSetup.h"

#include <cstdlib>

#include "platform/assets/AssetStore.h"

void configureAssets(const std::string& overrideDir) {
  const char* env = std::getenv("SANGUO_ASSETS");
  engine::AssetStore::setRoot(env && *env ? std::filesystem::path(env)
                                          : std::filesystem::path(SANGUO_ASSET_DIR));
  if (!overrideDir.empty()) engine::AssetStore::addOverrideRoot(overrideDir);
}
