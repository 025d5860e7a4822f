/*
 * Copies texts from a page object into files under one folder of the in-memory file system. The
 * object crosses from JavaScript as a single JSON string, and each entry is then checked and
 * written on its own, so a bad one does not stop the rest. The folder's name goes back to the
 * caller for its asset setup.
 */
#include "app/web/WebAssetOverlay.h"

#include <emscripten.h>

#include <cstdio>
#include <filesystem>
#include <nlohmann/json.hpp>

#include "platform/log/Log.h"

namespace web {

namespace {
constexpr const char* OVERLAY_DIR = "/asset-overlay";

bool safeRelative(const std::filesystem::path& p) {
  if (p.empty() || p.is_absolute()) return false;
  for (const auto& part : p) {
    if (part == "..") return false;
  }
  return true;
}
}  // namespace

std::string installAssetOverlay() {
  const char* text = emscripten_run_script_string(
      "JSON.stringify(typeof window.sanguoAssetOverlay === 'object' ? "
      "window.sanguoAssetOverlay : null)");
  // Parsing without exceptions yields a discarded value for malformed text, which fails the object
  // test below just as null does.
  auto files = nlohmann::ordered_json::parse(text ? text : "null", nullptr, false);
  if (!files.is_object() || files.empty()) return {};
  int written = 0;
  for (const auto& [name, contents] : files.items()) {
    const std::filesystem::path relative(name);
    if (!contents.is_string() || !safeRelative(relative)) {
      engine::Log::error("asset overlay: \"" + name +
                         "\" is not a text at a relative path; skipped");
      continue;
    }
    const std::filesystem::path target = std::filesystem::path(OVERLAY_DIR) / relative;
    std::error_code ec;
    std::filesystem::create_directories(target.parent_path(), ec);
    // C's stdio rather than a file stream: a stream's locale machinery alone would add
    // tens of kilobytes to the first package.
    const auto& body = contents.get_ref<const std::string&>();
    std::FILE* out = std::fopen(target.c_str(), "wb");
    bool wrote = out && std::fwrite(body.data(), 1, body.size(), out) == body.size();
    // The close comes first in the condition so that the file is closed even after a short write.
    if (out) wrote = std::fclose(out) == 0 && wrote;
    if (!wrote) {
      engine::Log::error("asset overlay: cannot write " + target.string());
      continue;
    }
    ++written;
  }
  engine::Log::info("asset overlay: " + std::to_string(written) + " files");
  // Entries that were all skipped or failed count as no overlay.
  return written > 0 ? OVERLAY_DIR : std::string();
}

}  // namespace web
