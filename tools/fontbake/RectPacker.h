#pragma once
// Places rectangles on a strip of fixed width that grows downwards as far as it must.
#include <optional>
#include <vector>

namespace fontbake {

struct RectSize {
  int width = 0;
  int height = 0;
};

struct Placement {
  int x = 0;
  int y = 0;
};

struct Packing {
  std::vector<Placement> places;  ///< one per input rectangle, same order
  int usedHeight = 0;             ///< bottom of the lowest rectangle
};

/// Packs every rectangle into `width` columns and at most `maxHeight` rows without overlap,
/// or returns nothing when they do not all fit.
[[nodiscard]] std::optional<Packing> packRects(const std::vector<RectSize>& sizes, int width,
                                               int maxHeight);

}  // namespace fontbake
