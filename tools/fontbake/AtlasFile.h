#pragma once
// Writes a baked atlas as the renderer's binary file (see GlyphAtlasFormat.h) and as a PNG
// for looking at.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "GlyphAtlasFormat.h"

namespace fontbake {

[[nodiscard]] std::vector<std::uint8_t> encodeGlyphAtlas(const GlyphAtlas& atlas);
/// A grey-scale PNG of the texels.
[[nodiscard]] std::vector<std::uint8_t> encodeAtlasPng(const GlyphAtlas& atlas);
[[nodiscard]] bool writeBytes(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes);

}  // namespace fontbake
