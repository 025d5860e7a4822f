/*
 * Checks a frame's pixels against its size, then writes them as a PNG and logs the outcome.
 */
#include "app/play/Screenshot.h"

#include <stb/stb_image_write.h>

#include "platform/log/Log.h"

bool writeScreenshot(const std::string& path, const std::vector<std::uint8_t>& rgba,
                     glm::ivec2 size) {
  // The writer trusts the size it is given: 450 x 975 needs exactly 1,755,000 bytes.
  if (size.x <= 0 || size.y <= 0 ||
      rgba.size() != static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4) {
    engine::Log::error("no frame to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), size.x, size.y, 4, rgba.data(), size.x * 4)) {
    engine::Log::error("cannot write the screenshot " + path);
    return false;
  }
  engine::Log::info("screenshot written to " + path);
  return true;
}
