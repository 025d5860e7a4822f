/*
 * Lays a drum thud and a noise crunch at each of four evenly spaced steps in a fixed-length ring,
 * both scaled by that step's gain and pitch.
 */
#include "Loops.h"
#include "Voices.h"

namespace sfxgen {

Signal runLoop() {
  Noise noise(0x5739);
  constexpr double STEP = 0.3;
  constexpr int STEPS = 4;
  // Sized up front, because mixWrapped never grows a loop and does nothing with an empty one. 1.2
  // s gives 26460 samples, so steps fall 6615 apart.
  Signal loop(samplesFor(STEP * STEPS), 0.0f);
  // Left and right feet differ a little, or the loop sounds like a machine.
  const float gains[STEPS] = {1.0f, 0.82f, 0.94f, 0.78f};
  const double pitch[STEPS] = {1.0, 1.08, 0.96, 1.05};
  for (int i = 0; i < STEPS; ++i) {
    const std::size_t at = samplesFor(STEP * i);
    mixWrapped(loop,
               drum({.startHz = 130 * pitch[i],
                     .endHz = 60 * pitch[i],
                     .seconds = 0.12,
                     .decay = 0.03,
                     .noise = 0.45},
                    noise),
               at, gains[i]);
    mixWrapped(loop,
               noiseSweep({.seconds = 0.09,
                           .fromHz = 2600 * pitch[i],
                           .toHz = 1100,
                           .resonance = 0.8,
                           .peakAt = 0.15},
                          noise),
               at, 0.5f * gains[i]);
  }
  return loop;
}

}  // namespace sfxgen
