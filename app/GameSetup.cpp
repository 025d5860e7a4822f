#include "app/GameSetup.h"

#include <cstdlib>

#include "core/游戏设置.h"
#include "core/游戏语言.h"
#include "platform/assets/AssetStore.h"

void configureAssets(const std::string& overrideDir) {
  const char* env = std::getenv("SANGUO_ASSETS");
  engine::AssetStore::setRoot(env && *env ? std::filesystem::path(env)
                                          : std::filesystem::path(SANGUO_ASSET_DIR));
#ifdef SANGUO_GENERATED_ASSET_DIR
  // The build's synthesised sounds. Without them (a tree that never built them) the game
  // runs the same, only unheard; the web build packs them among the shipped assets.
  std::error_code ec;
  const std::filesystem::path generated(SANGUO_GENERATED_ASSET_DIR);
  if (std::filesystem::is_directory(generated, ec)) engine::AssetStore::addOverrideRoot(generated);
#endif
  if (!overrideDir.empty()) engine::AssetStore::addOverrideRoot(overrideDir);
}

void configureLanguage(const std::string& device, const std::string& named) {
  游戏语言::设置设备语言(device);
  游戏语言::设置指定语言(named);
  游戏设置::读取();
  游戏语言::安装();
}
