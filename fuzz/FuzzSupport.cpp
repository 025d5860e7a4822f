/*
 * Gives each fuzz process a scratch folder named after its process id and lays the assets folder
 * inside it over the shipped ones. The first call of scratch() removes folders of dead processes,
 * then empties and creates its own. Targets call useScratchAssets() so that loaders find what
 * writeScratchAsset() wrote.
 */
#include "fuzz/FuzzSupport.h"

#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <system_error>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"

namespace fuzz {
namespace fs = std::filesystem;

namespace {
const std::string SCRATCH_PREFIX = "sanguo-fuzz-";

// A process that died of a fault found had no chance to remove its folder.
void removeFoldersOfDeadProcesses() {
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(fs::temp_directory_path(), ec)) {
    std::string name = entry.path().filename().string();
    if (name.rfind(SCRATCH_PREFIX, 0) != 0) continue;
    long pid = std::strtol(name.c_str() + SCRATCH_PREFIX.size(), nullptr, 10);
    // Signal 0 only tests whether the process exists. A name with no number parses as 0, which
    // kill would take as the caller's own process group, so it is ruled out first. Only ESRCH
    // means the process is gone.
    if (pid > 0 && ::kill(static_cast<pid_t>(pid), 0) != 0 && errno == ESRCH) {
      fs::remove_all(entry.path(), ec);
    }
  }
}
}  // namespace

const fs::path& scratch() {
  static const fs::path folder = [] {
    removeFoldersOfDeadProcesses();
    fs::path f = fs::temp_directory_path() / (SCRATCH_PREFIX + std::to_string(::getpid()));
    std::error_code ec;
    // An earlier process with the same id may have left files here.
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
  // Without this a loader could be given the previous input from the cache.
  engine::AssetStore::clearCache();
}

void clearLog() {
  engine::Log::clear();
}

}  // namespace fuzz
