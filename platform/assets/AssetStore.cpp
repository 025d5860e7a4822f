#include "platform/assets/AssetStore.h"

#include <sys/stat.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <memory>
#include <set>
#include <string_view>

#include "platform/log/Log.h"

namespace engine {
namespace fs = std::filesystem;
namespace {
struct StoreState {
  std::vector<fs::path> roots;
  std::vector<fs::path> canonicalRoots;  ///< the roots with every link resolved
  std::set<fs::path> refused;            ///< files already reported as leading outside
  std::map<std::string, std::shared_ptr<const nlohmann::ordered_json>, std::less<>> jsonCache;
  /// Paths found before. A scene names the same template for each of its instances, and
  /// each look-up costs a few file-system calls, which the browser's in-memory file system
  /// makes slow: uncached they were a tenth of the web start-up.
  std::map<std::string, fs::path, std::less<>> located;
};
StoreState& state() {
  static StoreState s;
  return s;
}

fs::path fromUtf8(std::string_view s) {
  return fs::path(std::u8string(reinterpret_cast<const char8_t*>(s.data()), s.size()));
}

fs::path canonicalRoot(const fs::path& root) {
  std::error_code ec;
  fs::path c = fs::weakly_canonical(root, ec);
  return ec ? root.lexically_normal() : c;
}

bool isWithin(const fs::path& file, const fs::path& root) {
  auto [r, f] = std::mismatch(root.begin(), root.end(), file.begin(), file.end());
  // A root written with a trailing slash ends in an empty part.
  return r == root.end() || (std::next(r) == root.end() && r->empty());
}

// A file of a root may be a link, or sit in a linked folder, that leads out of every root
// ("Prefab/root -> /"): data must not read the rest of the machine through it.
bool staysInRoots(const fs::path& candidate) {
  std::error_code ec;
  fs::path real = fs::canonical(candidate, ec);
  if (ec) return false;
  auto& s = state();
  for (const auto& root : s.canonicalRoots) {
    if (isWithin(real, root)) return true;
  }
  if (s.refused.insert(candidate).second) {
    Log::error("资源路径指向资源目录之外, 已拒绝: " + candidate.string() + " -> " + real.string());
  }
  return false;
}

}  // namespace

std::optional<std::string> AssetStore::readWholeFile(const fs::path& file) {
  struct Closer {
    void operator()(std::FILE* f) const { std::fclose(f); }
  };
  std::unique_ptr<std::FILE, Closer> in(std::fopen(file.c_str(), "rb"));
  if (!in) return std::nullopt;
  // The size first, so the text lands in one buffer with one read: a stream copied through
  // its buffer grows the string step by step, a cost the web start-up felt.
  // A folder opens too on some systems, and gives a nonsense size.
  struct stat info {};
  if (fstat(fileno(in.get()), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  const auto size = static_cast<std::size_t>(info.st_size);
  std::string contents(size, '\0');
  const std::size_t got = std::fread(contents.data(), 1, contents.size(), in.get());
  if (std::ferror(in.get())) return std::nullopt;
  // A file that changed size since (a log being written) gives what was there.
  contents.resize(got);
  return contents;
}

void AssetStore::setRoot(const fs::path& root) {
  state().roots = {root};
  state().canonicalRoots = {canonicalRoot(root)};
  state().refused.clear();
  clearCache();
}

void AssetStore::addOverrideRoot(const fs::path& root) {
  state().roots.push_back(root);
  state().canonicalRoots.push_back(canonicalRoot(root));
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
  auto& located = state().located;
  if (auto it = located.find(path); it != located.end()) return it->second;
  static const char* const EXTENSIONS[] = {"", ".txt", ".json", ".xml", ".ogg", ".wav"};
  const auto& roots = state().roots;
  for (auto it = roots.rbegin(); it != roots.rend(); ++it) {
    for (const char* ext : EXTENSIONS) {
      fs::path candidate = *it / rel;
      candidate += ext;
      std::error_code ec;
      if (fs::is_regular_file(candidate, ec) && staysInRoots(candidate)) {
        located.emplace(std::string(path), candidate);
        return candidate;
      }
    }
  }
  // Not remembered: the file may still be written (an asset folder being filled).
  return std::nullopt;
}

std::optional<std::string> AssetStore::text(std::string_view path) {
  auto file = locate(path);
  if (!file) {
    Log::error("缺少资源: " + std::string(path));
    return std::nullopt;
  }
  auto contents = readWholeFile(*file);
  if (!contents) Log::error("无法读取资源: " + std::string(path));
  return contents;
}

std::optional<std::string> AssetStore::bytes(std::string_view path) {
  auto file = locate(path);
  if (!file) return std::nullopt;
  return readWholeFile(*file);
}

std::shared_ptr<const nlohmann::ordered_json> AssetStore::json(std::string_view path) {
  auto& cache = state().jsonCache;
  if (auto it = cache.find(path); it != cache.end()) return it->second;
  auto contents = text(path);
  if (!contents) return nullptr;
  // Every parse in the program reads a view, so the web module carries one parser, not one
  // for each kind of text it is handed.
  auto parsed = nlohmann::ordered_json::parse(std::string_view(*contents), nullptr, false);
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
  state().located.clear();
}

}  // namespace engine
