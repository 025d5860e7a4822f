#pragma once
// The assets only the game scenes need (their scenes, templates and HUD packages) are left
// out of the web build's first package: the page fetches them in one bundle once the first
// frame is drawn (tools/pack-web-assets.mjs writes it) and they join the others under the
// asset root. Bundle layout, numbers little-endian, records back to back:
//   u32 byte length of the path, the path (UTF-8, relative to the asset root),
//   u32 byte length of the contents, the contents.
#include <functional>
#include <string>
#include <string_view>

namespace web {

/// Writes the bundle's files under `root`; false, logged, for a damaged bundle or a file
/// that cannot be written (the records before it stay written).
bool unpackLateAssets(std::string_view bundle, const std::string& root);

/// Fetches the bundle beside the page and unpacks it under `root`; `done` runs with whether
/// every file arrived.
void fetchLateAssets(const std::string& root, std::function<void(bool)> done);

}  // namespace web
