#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"

namespace fuzz {
namespace fs = std::filesystem;

const fs::path& scratch() {
  static const fs::path folder = [] {
    fs::path f = fs::temp_directory_path() / ("sanguo-fuzz-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove_all(f, ec);
    fs::create_directories(f);
    std::atexit([] {
      std::error_code ignored;
      fs::remove_all(scratch(), ignored);
    });
    return f;
  }();
  return folder;
}

void useScratchAssets() {
  static const bool done = [] {
    fs::create_directories(scratch() / "assets");
    engine::AssetStore::setRoot(SANGUO_ASSET_DIR);
    engine::AssetStore::addOverrideRoot(scratch() / "assets");
    // Info lines would cost more than the parsing under test; errors still show.
    engine::Log::setEcho(false);
    return true;
  }();
  (void)done;
}

void writeScratchAsset(const std::string& assetPath, const std::string& contents) {
  fs::path file =
      scratch() / "assets" / fs::path(std::u8string(assetPath.begin(), assetPath.end()));
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary | std::ios::trunc) << contents;
  engine::AssetStore::clearCache();
}

void clearLog() {
  engine::Log::clear();
}

}  // namespace fuzz
