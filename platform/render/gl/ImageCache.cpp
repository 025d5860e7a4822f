/*
 * Finds, decodes and uploads image assets as RGBA textures, one for each requested path. The
 * outcome is stored either way, so a failed path returns 0 from then on without another read or
 * log line.
 */
#include "platform/render/gl/ImageCache.h"

#include <stb/stb_image.h>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"

namespace engine::gl {
namespace {

GlTexture load(const std::string& path) {
  std::optional<std::string> bytes;
  // The bare path comes last: a request for a.png tries a.png.png and a.png.jpg before a.png
  // itself.
  for (const std::string& candidate : {path + ".png", path + ".jpg", path}) {
    if (AssetStore::locate(candidate)) {
      bytes = AssetStore::bytes(candidate);
      if (bytes) break;
    }
  }
  if (!bytes) {
    Log::error("no image asset " + path);
    return {};
  }
  int w = 0, h = 0, channels = 0;
  // Asking for 4 channels yields RGBA whatever the file holds, matching the upload format below.
  stbi_uc* pixels = stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(bytes->data()),
                                          static_cast<int>(bytes->size()), &w, &h, &channels, 4);
  if (!pixels) {
    Log::error("the image " + path + " cannot be decoded: " + stbi_failure_reason());
    return {};
  }
  GlTexture texture = makeTexture();
  glBindTexture(GL_TEXTURE_2D, texture.name());
  glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
  glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixels);
  // Only level 0 is uploaded; the default minifying filter expects mipmaps and would leave the
  // texture incomplete.
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
  glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
  stbi_image_free(pixels);
  return texture;
}

}  // namespace

GLuint ImageCache::texture(const std::string& path) {
  auto it = textures_.find(path);
  if (it == textures_.end()) it = textures_.emplace(path, load(path)).first;
  return it->second.name();
}

}  // namespace engine::gl
