/*
 * Puts the process-wide state behind the engine and the game back to a known start for each test,
 * and reads the log for assertions. Set-up goes through static calls, because the world, log,
 * random sequence, advert host, assets, store, language and settings are not members of the
 * fixture and would carry over. Tear-down empties the world again and removes the test's folder.
 * The log queries walk the same list of lines, and the two that count add up each line's repeats.
 */
#include "tests/support/TestWorld.h"

#include <algorithm>
#include <fstream>
#include <random>

#include "core/GameGlobal.h"
#include "core/游戏设置.h"
#include "core/游戏语言.h"
#include "platform/ads/AdHost.h"
#include "platform/assets/AssetStore.h"
#include "platform/scene/Random.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Translations.h"

namespace fs = std::filesystem;

void TestWorld::SetUp() {
  engine::World::get().reset();
  engine::Log::clear();
  engine::Random::seed(1);
  GameGlobal::resetForNewRun();
  // A fresh advertising host: no calls recorded, no answers left over from another test.
  engine::ads::AdHost::install(nullptr);
  // The random number keeps test processes running at the same time out of each other's folders.
  auto base = fs::temp_directory_path() / ("sanguo-test-" + std::to_string(std::random_device{}()));
  assetDir_ = base / "assets";
  saveDir_ = base / "save";
  fs::create_directories(assetDir_);
  engine::AssetStore::setRoot(SANGUO_ASSET_DIR);
  engine::AssetStore::addOverrideRoot(assetDir_);
  engine::KeyValueStore::open(saveDir_);
  // The settings and the language of a fresh run on a Chinese device: music and sounds on,
  // no translation.
  游戏语言::设置设备语言(游戏语言::中文);
  游戏语言::设置指定语言("");
  游戏设置::当前() = {};
  游戏设置::应用声音();
  engine::Translations::clear();
}

void TestWorld::TearDown() {
  engine::World::get().reset();
  std::error_code ec;
  // The parent is the base folder, so the save folder goes too; the error_code form keeps a failed
  // removal from throwing.
  fs::remove_all(assetDir_.parent_path(), ec);
}

void TestWorld::writeAsset(const std::string& path, const std::string& contents) {
  // The bytes are handed over as char8_t, so a Chinese name is read as UTF-8 whatever the
  // platform's narrow encoding.
  fs::path file = assetDir_ / fs::path(std::u8string(path.begin(), path.end()));
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << contents;
  engine::AssetStore::clearCache();
}

void TestWorld::stepFrames(int n, double dt) {
  for (int i = 0; i < n; ++i) engine::World::get().step(dt);
}

bool TestWorld::logged(const std::string& text, engine::LogLevel level) const {
  for (const auto& line : engine::Log::lines()) {
    if (line.level == level && line.text.find(text) != std::string::npos) return true;
  }
  return false;
}

// Writes, not lines: the log folds a recurring error into one line with its count.
int TestWorld::errorCount() const {
  long n = 0;
  for (const auto& line : engine::Log::lines()) {
    if (line.level == engine::LogLevel::Error) n += line.repeats;
  }
  return static_cast<int>(n);
}

int TestWorld::timesLogged(const std::string& text) const {
  long n = 0;
  for (const auto& line : engine::Log::lines()) {
    if (line.level == engine::LogLevel::Error && line.text.find(text) != std::string::npos)
      n += line.repeats;
  }
  return static_cast<int>(n);
}

std::size_t TestWorld::longestError() const {
  std::size_t longest = 0;
  for (const auto& line : engine::Log::lines()) {
    if (line.level == engine::LogLevel::Error) longest = std::max(longest, line.text.size());
  }
  return longest;
}
