#pragma once
// Filters that shape noise into hits, crunches and whooshes.

namespace sfxgen {

/// One-pole low-pass; `cutoffHz` may change from sample to sample.
class LowPass {
 public:
  float process(float x, double cutoffHz);

 private:
  float y_ = 0;
};

/// Chamberlin state-variable filter, band-pass output. `resonance` 0.5 (wide) .. 10 (narrow).
class BandPass {
 public:
  float process(float x, double cutoffHz, double resonance);

 private:
  float low_ = 0;
  float band_ = 0;
};

}  // namespace sfxgen
