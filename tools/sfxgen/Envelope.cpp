/*
 * Stateless gain curves that the voices evaluate at each sample's time and multiply into their
 * output.
 */
#include "Envelope.h"

#include <algorithm>
#include <cmath>

namespace sfxgen {

float percussive(double t, double attack, double decay) {
  if (t < 0) return 0;
  if (t < attack) return static_cast<float>(t / attack);
  return static_cast<float>(std::exp(-(t - attack) / decay));
}

float sustained(double t, double attack, double release, double length) {
  if (t < 0 || t > length) return 0;
  const double rise = attack > 0 ? std::min(1.0, t / attack) : 1.0;
  const double fall = release > 0 ? std::min(1.0, (length - t) / release) : 1.0;
  // Ramps that overlap cross below full level: a 0.2 s note with 0.18 s attack and 0.35 s release
  // peaks near 0.38.
  return static_cast<float>(std::min(rise, fall));
}

float tailFade(double t, double fade, double length) {
  return static_cast<float>(std::clamp((length - t) / fade, 0.0, 1.0));
}

}  // namespace sfxgen
