/*
 * Serialises an atlas in memory and then writes the bytes to disk as a separate step. The binary
 * form is a header, the glyph records and the raw texels, back to back, with numbers in
 * little-endian order whatever the host uses. The PNG form hands the same texels to
 * stb_image_write, which delivers its output through a callback.
 */
#include "AtlasFile.h"

#include <stb_image_write.h>

#include <bit>
#include <fstream>

namespace fontbake {
namespace {

class LittleEndianWriter {
 public:
  explicit LittleEndianWriter(std::vector<std::uint8_t>& out) : out_(out) {}
  void u16(std::uint32_t v) { put(v, 2); }
  void u32(std::uint32_t v) { put(v, 4); }
  void i16(std::int16_t v) { put(static_cast<std::uint16_t>(v), 2); }
  void f32(float v) { put(std::bit_cast<std::uint32_t>(v), 4); }

 private:
  // Emits the lowest byte first: 0x1234 with size 2 becomes 34 12. Bits above the requested size
  // are dropped, so callers must pass values that fit.
  void put(std::uint32_t v, int size) {
    for (int i = 0; i < size; ++i) out_.push_back(static_cast<std::uint8_t>(v >> (8 * i)));
  }
  std::vector<std::uint8_t>& out_;
};

// The context is the output vector passed to stb; appending keeps the result whole even if the
// data arrives in several pieces.
void appendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<std::uint8_t>*>(context);
  const auto* bytes = static_cast<const std::uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

std::vector<std::uint8_t> encodeGlyphAtlas(const GlyphAtlas& atlas) {
  std::vector<std::uint8_t> out;
  const std::size_t texelOffset =
      GLYPH_ATLAS_HEADER_SIZE + GLYPH_ATLAS_RECORD_SIZE * atlas.glyphs.size();
  out.reserve(texelOffset + atlas.texels.size());
  for (char c : GLYPH_ATLAS_MAGIC) out.push_back(static_cast<std::uint8_t>(c));
  LittleEndianWriter w(out);
  w.u16(GLYPH_ATLAS_VERSION);
  w.u16(atlas.pixelHeight);
  w.u16(atlas.width);
  w.u16(atlas.height);
  w.u32(static_cast<std::uint32_t>(atlas.glyphs.size()));
  w.f32(atlas.ascent);
  w.f32(atlas.descent);
  w.f32(atlas.lineGap);
  w.u32(static_cast<std::uint32_t>(texelOffset));
  // A record takes 20 bytes: 4 for the code point, 8 for position and size, 4 for the bearings and
  // 4 for the advance. GLYPH_ATLAS_RECORD_SIZE must agree, or the texel offset in the header would
  // point to the wrong byte.
  for (const GlyphMetrics& g : atlas.glyphs) {
    w.u32(static_cast<std::uint32_t>(g.codePoint));
    w.u16(g.x);
    w.u16(g.y);
    w.u16(g.width);
    w.u16(g.height);
    w.i16(g.bearingX);
    w.i16(g.bearingY);
    w.f32(g.advance);
  }
  out.insert(out.end(), atlas.texels.begin(), atlas.texels.end());
  return out;
}

std::vector<std::uint8_t> encodeAtlasPng(const GlyphAtlas& atlas) {
  std::vector<std::uint8_t> out;
  stbi_write_png_to_func(appendBytes, &out, atlas.width, atlas.height, 1, atlas.texels.data(),
                         atlas.width);
  return out;
}

bool writeBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes) {
  if (path.has_parent_path()) {
    // The error code keeps this from throwing; if the folder cannot be made, opening the file
    // fails and the result is false.
    std::error_code ec;
    std::filesystem::create_directories(path.parent_path(), ec);
  }
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

}  // namespace fontbake
