#pragma once
// The instruments every clip is made from. Each returns one note, starting silent and ending
// silent, so notes can be laid anywhere without clicks.
#include "Noise.h"
#include "Signal.h"

namespace sfxgen {

/// A plucked string (the melody's zither-like voice): harmonics that die away faster the
/// higher they are.
[[nodiscard]] Signal pluck(double hz, double seconds);

struct BellTone {
  double hz = 880;
  double seconds = 0.4;
  double ratio = 2.0;   ///< modulator / carrier; whole numbers ring, 1.41 clangs like metal
  double index = 2.0;   ///< modulation depth at the strike; the brightness of the attack
  double decay = 0.12;  ///< amplitude time constant, seconds
};
/// Two-operator FM: coins, chimes, gongs and the clang of a blade.
[[nodiscard]] Signal bell(const BellTone& tone);

struct DrumHit {
  double startHz = 120;  ///< pitch at the strike, falling quickly to endHz
  double endHz = 50;
  double seconds = 0.5;
  double decay = 0.15;  ///< body time constant
  double noise = 0.3;   ///< share of the skin's noisy slap
};
/// A membrane: a falling sine body and a low-passed noise slap.
[[nodiscard]] Signal drum(const DrumHit& hit, Noise& noise);

/// A brass-like horn: a bright, buzzing harmonic stack with a scooped start and vibrato.
[[nodiscard]] Signal horn(double hz, double seconds);

struct NoiseSweep {
  double seconds = 0.15;
  double fromHz = 3000;  ///< band centre at the start
  double toHz = 800;     ///< band centre at the end
  double resonance = 1.5;
  double peakAt = 0.3;  ///< share of the length at which the sweep is loudest
};
/// Band-passed noise gliding between two centres: whooshes and the crunch of a step.
[[nodiscard]] Signal noiseSweep(const NoiseSweep& sweep, Noise& noise);

/// A dry wooden knock.
[[nodiscard]] Signal woodblock(double hz, double seconds);

/// Frequency of a MIDI note number (69 = A4 = 440 Hz).
[[nodiscard]] double midiHz(int note);

}  // namespace sfxgen
