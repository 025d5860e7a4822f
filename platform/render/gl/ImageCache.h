#pragma once
// Textures of the UI's image assets, decoded on first use. An image that cannot be read is
// logged once and then drawn as a plain rectangle in its colour.
#include <string>
#include <unordered_map>

#include "platform/render/gl/GlObject.h"

namespace engine::gl {

class ImageCache {
 public:
  /// The texture of an image asset ("UI/按钮" or "UI/按钮.png"), or 0 when there is none.
  GLuint texture(const std::string& path);

 private:
  std::unordered_map<std::string, GlTexture> textures_;  ///< empty texture: unreadable
};

}  // namespace engine::gl
