#pragma once
// Assets addressed by the path strings the game writes ("Prefab/野外/金钱", "Data/生产配置表").
// A path maps to a file under the asset roots with one of the known extensions; roots added
// later override earlier ones file by file, which is how `sanguo sim --assets DIR` works.
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class AssetStore {
 public:
  /// Replaces every root with this one (the shipped assets).
  static void setRoot(const std::filesystem::path& root);
  /// Adds a root whose files win over those of the earlier roots.
  static void addOverrideRoot(const std::filesystem::path& root);
  [[nodiscard]] static const std::vector<std::filesystem::path>& roots();

  /// The file behind an asset path, trying the path as given and then with each of the
  /// extensions .txt .json .xml .ogg .wav; none when no root has it. A file whose real place
  /// (links resolved) is outside every root is passed over, with one error logged for it.
  /// A file found is remembered, like a parsed JSON asset, until clearCache or a change of
  /// roots; one not found is looked for again on the next call.
  [[nodiscard]] static std::optional<std::filesystem::path> locate(std::string_view path);
  /// A text asset's contents; none (and an error logged) when it is missing.
  [[nodiscard]] static std::optional<std::string> text(std::string_view path);
  /// A parsed JSON asset (scene or template), cached; null (and an error logged) when
  /// missing or malformed.
  [[nodiscard]] static std::shared_ptr<const nlohmann::ordered_json> json(std::string_view path);
  /// Forgets cached assets and found files, e.g. after the roots change.
  static void clearCache();

  /// Raw bytes of a file asset (audio clips); none when missing.
  [[nodiscard]] static std::optional<std::string> bytes(std::string_view path);

  /// A whole file read in one call (any file, not only assets); none when it cannot be
  /// opened or read.
  [[nodiscard]] static std::optional<std::string> readWholeFile(const std::filesystem::path& file);
};

}  // namespace engine
