#include "RectPacker.h"

#include <stb_rect_pack.h>

#include <algorithm>

namespace fontbake {

std::optional<Packing> packRects(const std::vector<RectSize>& sizes, int width, int maxHeight) {
  std::vector<stbrp_rect> rects(sizes.size());
  for (std::size_t i = 0; i < sizes.size(); ++i) {
    rects[i].id = static_cast<int>(i);
    rects[i].w = sizes[i].width;
    rects[i].h = sizes[i].height;
  }
  // The skyline packer fills from the top down, so the rows below `usedHeight` stay empty and
  // the atlas can be cut there.
  std::vector<stbrp_node> nodes(static_cast<std::size_t>(std::max(width, 1)));
  stbrp_context context;
  stbrp_init_target(&context, width, maxHeight, nodes.data(), static_cast<int>(nodes.size()));
  if (!rects.empty() && !stbrp_pack_rects(&context, rects.data(), static_cast<int>(rects.size())))
    return std::nullopt;

  Packing packing;
  packing.places.resize(sizes.size());
  for (const stbrp_rect& r : rects) {
    packing.places[static_cast<std::size_t>(r.id)] = {r.x, r.y};
    packing.usedHeight = std::max(packing.usedHeight, r.y + r.h);
  }
  return packing;
}

}  // namespace fontbake
