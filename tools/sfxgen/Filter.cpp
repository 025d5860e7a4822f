#include "Filter.h"

#include <algorithm>
#include <cmath>

#include "Signal.h"

namespace sfxgen {

float LowPass::process(float x, double cutoffHz) {
  const double a = 1.0 - std::exp(-TWO_PI * cutoffHz / SAMPLE_RATE);
  y_ += static_cast<float>(a) * (x - y_);
  return y_;
}

float BandPass::process(float x, double cutoffHz, double resonance) {
  // The state-variable form goes unstable near a sixth of the sample rate; clamp below it.
  const double f =
      2.0 * std::sin(TWO_PI * std::min(cutoffHz, SAMPLE_RATE / 6.5) / 2.0 / SAMPLE_RATE);
  const double damping = 1.0 / std::max(0.5, resonance);
  low_ += static_cast<float>(f) * band_;
  const float high = x - low_ - static_cast<float>(damping) * band_;
  band_ += static_cast<float>(f) * high;
  return band_;
}

}  // namespace sfxgen
