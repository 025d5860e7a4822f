#pragma once
// The advert unit identifiers of the host's advertising account. These are the build's
// defaults; a scene may set its own on the adapter. They identify the account, so no log
// line carries them.
#include <string_view>

namespace engine::ads {

struct AdUnits {
  static constexpr std::string_view BANNER = "adunit-3f9c2a71d04e8b56";
  static constexpr std::string_view REWARDED_VIDEO = "adunit-8e1b5d27c93f0a64";
  static constexpr std::string_view CUSTOM_VERTICAL = "adunit-c2d7409e6a1f35b8";
  static constexpr std::string_view CUSTOM_MATRIX = "adunit-5a06e3b8f2c19d47";
};

}  // namespace engine::ads
