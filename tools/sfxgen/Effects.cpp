/*
 * Builds each one-shot by rendering short voices and summing them into one growing buffer with
 * mixAt, whose offset places a voice in time and whose gain balances it against the others. A clip
 * therefore lasts until its latest voice ends. Absolute level doesn't matter here, because toPcm
 * rescales the finished clip to its peak. Effects with drums or sweeps seed a Noise of their own,
 * so the order in which clips are rendered can't change them.
 */
#include "Effects.h"

#include "Voices.h"

namespace sfxgen {

Signal pickupSound() {
  Signal out;
  mixAt(out, bell({.hz = midiHz(88), .seconds = 0.16, .ratio = 2.0, .index = 1.2, .decay = 0.05}),
        0);
  mixAt(out, bell({.hz = midiHz(95), .seconds = 0.3, .ratio = 2.0, .index = 1.0, .decay = 0.09}),
        samplesFor(0.06), 0.9f);
  return out;
}

Signal deliverySound() {
  Signal out = woodblock(1480, 0.09);
  mixAt(out, bell({.hz = midiHz(100), .seconds = 0.07, .ratio = 3.0, .index = 0.6, .decay = 0.02}),
        0, 0.25f);
  return out;
}

Signal buildingSound() {
  Noise noise(0xB111D);
  Signal out;
  const DrumHit knock{.startHz = 320, .endHz = 150, .seconds = 0.16, .decay = 0.04, .noise = 0.55};
  mixAt(out, drum(knock, noise), 0);
  // The shared generator runs on from the first knock, so the second gets a different slap from
  // the same recipe.
  mixAt(out, drum(knock, noise), samplesFor(0.15), 0.9f);
  const int chime[] = {79, 83, 86, 91};  // G5 B5 D6 G6
  for (int i = 0; i < 4; ++i) {
    const bool last = i == 3;
    // Notes start at 0.34, 0.42, 0.50 and 0.58 s; the last rings 0.8 s, so the clip ends at 1.38
    // s.
    mixAt(out,
          bell({.hz = midiHz(chime[i]),
                .seconds = last ? 0.8 : 0.4,
                .ratio = 2.0,
                .index = 1.5,
                .decay = last ? 0.25 : 0.1}),
          samplesFor(0.34 + 0.08 * i), 0.55f);
  }
  return out;
}

Signal baseUpgradeSound() {
  Signal out;
  // Gong under everything: an inharmonic FM tone with a long ring.
  mixAt(out, bell({.hz = 98, .seconds = 2.2, .ratio = 1.41, .index = 3.0, .decay = 0.7}), 0, 0.5f);
  mixAt(out, horn(midiHz(55), 1.9), 0, 0.35f);  // G3
  mixAt(out, horn(midiHz(62), 1.9), 0, 0.3f);   // D4
  const int fanfare[] = {67, 71, 74};           // G4 B4 D5, then G5 held
  for (int i = 0; i < 3; ++i) mixAt(out, horn(midiHz(fanfare[i]), 0.2), samplesFor(0.14 * i), 0.4f);
  // Enters at 0.42 s, the next 0.14 s step after the three short notes, and ends at 1.87 s, just
  // before the low horns.
  mixAt(out, horn(midiHz(79), 1.45), samplesFor(0.42), 0.45f);
  for (int i = 0; i < 3; ++i) {
    mixAt(
        out,
        bell({.hz = midiHz(91 + 4 * i), .seconds = 0.5, .ratio = 2.0, .index = 1.0, .decay = 0.12}),
        samplesFor(0.5 + 0.07 * i), 0.2f);
  }
  return out;
}

Signal battleStartSound() {
  Noise noise(0xBA771E);
  Signal out;
  const DrumHit warDrum{.startHz = 95, .endHz = 46, .seconds = 0.7, .decay = 0.2, .noise = 0.3};
  const double beats[] = {0.0, 0.5, 0.8, 1.05, 1.3};
  const float gains[] = {0.9f, 0.7f, 0.75f, 0.8f, 1.0f};
  for (int i = 0; i < 5; ++i) mixAt(out, drum(warDrum, noise), samplesFor(beats[i]), gains[i]);
  mixAt(out, horn(midiHz(50), 1.9), samplesFor(0.25), 0.45f);  // D3
  // Both horns stop at 2.15 s: 0.25 + 1.9 and 0.55 + 1.6.
  mixAt(out, horn(midiHz(57), 1.6), samplesFor(0.55), 0.35f);  // A3
  return out;
}

Signal attackSound() {
  Noise noise(0xA77AC);
  Signal out;
  mixAt(out,
        noiseSweep({.seconds = 0.13, .fromHz = 3200, .toHz = 700, .resonance = 1.2, .peakAt = 0.6},
                   noise),
        0, 0.8f);
  // The swish peaks at 0.6 of 0.13 s, about 0.078 s, so the hit lands just after it.
  const std::size_t impact = samplesFor(0.09);
  mixAt(out,
        drum({.startHz = 180, .endHz = 60, .seconds = 0.22, .decay = 0.06, .noise = 0.7}, noise),
        impact);
  mixAt(out, bell({.hz = 640, .seconds = 0.3, .ratio = 1.41, .index = 4.0, .decay = 0.07}), impact,
        0.35f);
  return out;
}

}  // namespace sfxgen
