#include "platform/anim/AnimMotion.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "platform/scene/GameMath.h"

namespace engine {
namespace {
constexpr float TAU = 6.28318530718f;
constexpr float PI = TAU / 2;
constexpr std::array<std::string_view, 7> MOTIONS = {"idle",   "run",    "swing", "fall",
                                                     "gallop", "launch", "bounce"};

float smooth(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
}  // namespace

bool isKnownMotion(std::string_view motion) {
  return std::find(MOTIONS.begin(), MOTIONS.end(), motion) != MOTIONS.end();
}

AnimPose motionPose(std::string_view motion, float phase) {
  AnimPose p;
  float wave = math::sin(TAU * phase);
  if (motion == "idle") {
    p.offset.y = 0.02f * (0.5f + 0.5f * wave);  // breathing
  } else if (motion == "run") {
    // Two footfalls per cycle, leaning into the run and swaying with the steps.
    p.offset.y = 0.08f * std::abs(wave);
    p.rotation.x = 10.0f;
    p.rotation.z = 3.0f * wave;
  } else if (motion == "swing") {
    // The strike is deepest at the middle of the state, where hit events usually sit.
    float arc = math::sin(PI * phase);
    p.rotation.x = 35.0f * arc;
    p.offset.z = 0.12f * arc;
  } else if (motion == "fall") {
    float f = smooth(phase);
    p.rotation.z = 90.0f * f;
    p.offset.y = -0.1f * f;
  } else if (motion == "gallop") {
    p.offset.y = 0.15f * std::abs(wave);
    p.rotation.x = 8.0f * math::sin(TAU * phase + PI / 2);
  } else if (motion == "launch") {
    // The arm throws fast through the first third, then winds back slowly.
    float throwPart = phase < 0.3f ? smooth(phase / 0.3f) : 1 - smooth((phase - 0.3f) / 0.7f);
    p.rotation.x = -70.0f * throwPart;
  } else if (motion == "bounce") {
    p.offset.y = 0.3f * std::abs(wave);
  }
  return p;
}

}  // namespace engine
