#pragma once
// The procedural motions that animator states play on a unit's model.
#include <glm/glm.hpp>
#include <string_view>

namespace engine {

struct AnimPose {
  glm::vec3 offset{0.0f};    ///< model-local displacement
  glm::vec3 rotation{0.0f};  ///< euler degrees; +x pitches forward, +z rolls onto the side
};

[[nodiscard]] bool isKnownMotion(std::string_view motion);
/// The pose of a motion at `phase`, the fraction (0..1) of the state's length played;
/// an unknown motion stands still.
[[nodiscard]] AnimPose motionPose(std::string_view motion, float phase);

}  // namespace engine
