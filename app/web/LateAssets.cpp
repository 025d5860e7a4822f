/*
 * Brings a bundle of asset files over the network and unpacks it into the file system, one record
 * at a time. A single offset runs through the bundle: the length reader and the span reader
 * advance it, and the unpacking loop ends when it meets the bundle's size. The fetch returns at
 * once; unpacking and the caller's callback run later, from the browser's completion handler.
 */
#include "app/web/LateAssets.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <cstdint>
#include <cstdio>
#include <filesystem>

#include "platform/log/Log.h"

namespace web {
namespace {

constexpr const char* BUNDLE = "late-assets.pack";

// Builds the number from its highest byte down, so bytes 05 01 00 00 give 261. The offset must not
// exceed the size, or the unsigned subtraction would wrap; it moves only on success.
bool readLength(std::string_view bytes, std::size_t& at, std::uint32_t& out) {
  if (bytes.size() - at < 4) return false;
  out = 0;
  for (int i = 3; i >= 0; --i) {
    out = (out << 8) | static_cast<unsigned char>(bytes[at + static_cast<std::size_t>(i)]);
  }
  at += 4;
  return true;
}

// The span is a view into the bundle, not a copy, so the bundle must outlive it. When the length
// reads but the bytes fall short, the offset already stands past the length.
bool takeSpan(std::string_view bytes, std::size_t& at, std::string_view& out) {
  std::uint32_t length = 0;
  if (!readLength(bytes, at, length) || bytes.size() - at < length) return false;
  out = bytes.substr(at, length);
  at += length;
  return true;
}

}  // namespace

bool unpackLateAssets(std::string_view bundle, const std::string& root) {
  namespace fs = std::filesystem;
  std::size_t at = 0;
  while (at < bundle.size()) {
    std::string_view path, contents;
    if (!takeSpan(bundle, at, path) || !takeSpan(bundle, at, contents)) {
      engine::Log::error(std::string(BUNDLE) + " is damaged at byte " + std::to_string(at));
      return false;
    }
    const fs::path relative(
        std::u8string(reinterpret_cast<const char8_t*>(path.data()), path.size()));
    // A bundle names files below the root only.
    if (relative.empty() || relative.is_absolute() || *relative.begin() == "..") {
      engine::Log::error(std::string(BUNDLE) +
                         " names a file outside the assets: " + std::string(path));
      return false;
    }
    const fs::path file = fs::path(root) / relative;
    std::error_code ec;
    fs::create_directories(file.parent_path(), ec);
    // C's files, as the asset store reads them: streams would add their whole library to
    // the download.
    std::FILE* out = std::fopen(file.c_str(), "wb");
    bool written = out && std::fwrite(contents.data(), 1, contents.size(), out) == contents.size();
    // Buffered bytes may reach the file only at closing, so a failed close counts as a failed
    // write.
    if (out && std::fclose(out) != 0) written = false;
    if (!written) {
      engine::Log::error("cannot write " + file.string() + " from " + BUNDLE);
      return false;
    }
  }
  return true;
}

#ifdef __EMSCRIPTEN__
namespace {
// Lives on the heap until the request ends; whichever handler runs, success or failure, deletes it
// after calling done.
struct Fetch {
  std::string root;
  std::function<void(bool)> done;
};
}  // namespace

void fetchLateAssets(const std::string& root, std::function<void(bool)> done) {
  auto* fetch = new Fetch{root, std::move(done)};
  emscripten_async_wget_data(
      BUNDLE, fetch,
      [](void* arg, void* data, int size) {
        auto* f = static_cast<Fetch*>(arg);
        const bool ok = unpackLateAssets(
            std::string_view(static_cast<const char*>(data), static_cast<std::size_t>(size)),
            f->root);
        f->done(ok);
        delete f;
      },
      [](void* arg) {
        auto* f = static_cast<Fetch*>(arg);
        engine::Log::error(std::string("cannot fetch ") + BUNDLE + "; the game scenes cannot load");
        f->done(false);
        delete f;
      });
}

#endif

}  // namespace web
