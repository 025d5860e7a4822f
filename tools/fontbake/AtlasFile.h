#pragma once
// Writes a baked atlas as the renderer's binary file (see platform/render/GlyphAtlasFormat.h) and
// as a PNG for looking at.
#include <cstdint>
#include <filesystem>
#include <vector>

#include "platform/render/GlyphAtlasFormat.h"

namespace fontbake {

// The file format is the renderer's; the baker writes what it reads.
using engine::GLYPH_ATLAS_HEADER_SIZE;
using engine::GLYPH_ATLAS_MAGIC;
using engine::GLYPH_ATLAS_RECORD_SIZE;
using engine::GLYPH_ATLAS_VERSION;
using engine::GlyphAtlas;
using engine::GlyphMetrics;
using engine::parseGlyphAtlas;

[[nodiscard]] std::vector<std::uint8_t> encodeGlyphAtlas(const GlyphAtlas& atlas);
/// A grey-scale PNG of the texels.
[[nodiscard]] std::vector<std::uint8_t> encodeAtlasPng(const GlyphAtlas& atlas);
[[nodiscard]] bool writeBytes(const std::filesystem::path& path,
                              const std::vector<std::uint8_t>& bytes);

}  // namespace fontbake
