#pragma once
// Reads a UI package's data file (the format is told in UIPackage.h) into its description.
// A faulty part is logged as an error naming the asset and the node, and left out or set
// to its default; the rest of the package is kept.
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "platform/ui/UiDesc.h"

namespace engine::ui {

class UiPackageReader {
 public:
  /// None (with an error logged) when the document is not a package at all.
  [[nodiscard]] static std::optional<PackageDesc> read(const nlohmann::ordered_json& doc,
                                                       const std::string& assetPath);
};

}  // namespace engine::ui
