#include "platform/assets/AssetStore.h"

#include <fstream>
#include <sstream>

#include "platform/log/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
struct StoreState {
  std::vector<fs::path> roots;
  std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>, std::less<>> jsonCache;
};
StoreState& state() {
  static StoreState s;
  return s;
}

fs::path fromUtf8(std::string_view s) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

std::optional<std::string> readFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}
}  // namespace

void AssetStore::setRoot(const fs::path& root) {
  state().roots = {root};
  clearCache();
}

void AssetStore::addOverrideRoot(const fs::path& root) {
  state().roots.push_back(root);
  clearCache();
}

const std::vector<fs::path>& AssetStore::roots() {
  return state().roots;
}

std::optional<fs::path> AssetStore::locate(std::string_view path) {
  // An asset path must stay inside its root: no absolute paths, no climbing out.
  fs::path rel = fromUtf8(path);
  if (path.empty() || rel.is_absolute()) return std::nullopt;
  for (const auto& part : rel) {
    if (part == "..") return std::nullopt;
  }
  static const char* const EXTENSIONS[] = {"", ".txt", ".json", ".xml", ".wav"};
  const auto& roots = state().roots;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    for (const char* ext : EXTENSIONS) {
      fs::path candidate = *it / rel;
      candidate += ext;
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec)) return candidate;
    }
  }
  return std::nullopt;
}

std::optional<std::string> AssetStore::text(std::string_view path) {
  auto file = locate(path);
  if (!file) {
    Log::error("缺少资源: " + std::string(path));
    return std::nullopt;
  }
  auto contents = readFile(*file);
  if (!contents) Log::error("无法读取资源: " + std::string(path));
  return contents;
}

std::optional<std::string> AssetStore::bytes(std::string_view path) {
  auto file = locate(path);
  if (!file) return std::nullopt;
  return readFile(*file);
}

std::shared_ptr<const nlohmann::ordered_json> AssetStore::json(std::string_view path) {
  auto& cache = state().jsonCache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto contents = text(path);
  if (!contents) return nullptr;
  auto parsed = nlohmann::ordered_json::parse(*contents, nullptr, false);
  if (parsed.is_discarded()) {
    Log::error("资源不是有效的JSON: " + std::string(path));
    return nullptr;
  }
  auto shared = std::make_shared<const nlohmann::ordered_json>(std::move(parsed));
  cache.emplace(std::string(path), shared);
  return shared;
}

void AssetStore::clearCache() {
  state().jsonCache.clear();
}

}  // namespace engine
