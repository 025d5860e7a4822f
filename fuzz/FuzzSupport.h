#pragma once
// What the fuzz targets share: a scratch folder of this process laid over the shipped
// assets, so a target can hand its input to a loader that only reads files, and a log that
// does not grow over millions of runs.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>

namespace fuzz {

/// The input as a text (any bytes, NULs included).
[[nodiscard]] inline std::string textOf(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

/// This process's own scratch folder, made (empty) at the first call and removed at exit;
/// parallel fuzzing processes never share one.
[[nodiscard]] const std::filesystem::path& scratch();

/// Points the asset store at the shipped assets with scratch()/assets over them, once.
void useScratchAssets();

/// Writes a file under scratch()/assets ("Scenes/Fuzz.json") and forgets cached assets.
void writeScratchAsset(const std::string& assetPath, const std::string& contents);

/// Forgets the log lines of the last run.
void clearLog();

}  // namespace fuzz
