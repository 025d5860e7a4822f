#include "Voices.h"

#include <cmath>
#include <vector>

#include "Envelope.h"
#include "Filter.h"

namespace sfxgen {
namespace {

// Every voice ends with this fade, so a tail cut at the voice's length never clicks.
constexpr double END_FADE = 0.02;
// And starts with at least this rise, so a voice never starts with a step.
constexpr double MIN_ATTACK = 0.002;

}  // namespace

double midiHz(int note) {
  return 440.0 * std::pow(2.0, (note - 69) / 12.0);
}

Signal pluck(double hz, double seconds) {
  Signal out(samplesFor(seconds));
  // Each harmonic is a decaying phasor turned by a fixed step per sample: the music holds
  // hundreds of plucks, and a sine and an exponential per harmonic per sample made it slow.
  struct Partial {
    double re = 0, im = 0;          ///< current value; im is the output
    double stepRe = 1, stepIm = 0;  ///< rotation and decay per sample
  };
  constexpr int HARMONICS = 8;
  std::vector<Partial> partials;
  for (int n = 1; n <= HARMONICS && hz * n < SAMPLE_RATE / 2.2; ++n) {
    const double amp = 1.0 / std::pow(n, 1.3);
    const double decayPerSample = std::exp(-1.0 / (0.9 / std::pow(n, 0.8) * SAMPLE_RATE));
    const double w = TWO_PI * hz * n * (1 + 0.0008 * n) / SAMPLE_RATE;
    partials.push_back({amp, 0, decayPerSample * std::cos(w), decayPerSample * std::sin(w)});
  }
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    double sum = 0;
    for (Partial& p : partials) {
      sum += p.im;
      const double re = p.re * p.stepRe - p.im * p.stepIm;
      p.im = p.re * p.stepIm + p.im * p.stepRe;
      p.re = re;
    }
    out[i] = static_cast<float>(sum) * percussive(t, 0.003, 10.0) * tailFade(t, END_FADE, seconds);
  }
  return out;
}

Signal bell(const BellTone& tone) {
  Signal out(samplesFor(tone.seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double index = tone.index * std::exp(-t / (tone.decay * 0.8));
    const double modulator = index * std::sin(TWO_PI * tone.hz * tone.ratio * t);
    const double carrier = std::sin(TWO_PI * tone.hz * t + modulator);
    out[i] = static_cast<float>(carrier) * percussive(t, MIN_ATTACK, tone.decay) *
             tailFade(t, END_FADE, tone.seconds);
  }
  return out;
}

Signal drum(const DrumHit& hit, Noise& noise) {
  Signal out(samplesFor(hit.seconds));
  LowPass slapFilter;
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double hz = hit.endHz + (hit.startHz - hit.endHz) * std::exp(-t / 0.035);
    phase += TWO_PI * hz / SAMPLE_RATE;
    const double body = std::sin(phase) * percussive(t, MIN_ATTACK, hit.decay);
    const double slap = slapFilter.process(noise.next(), 1800) * percussive(t, MIN_ATTACK, 0.025);
    out[i] = static_cast<float>((1 - hit.noise) * body + hit.noise * 2.5 * slap) *
             tailFade(t, END_FADE, hit.seconds);
  }
  return out;
}

Signal horn(double hz, double seconds) {
  Signal out(samplesFor(seconds));
  constexpr int HARMONICS = 14;
  double phase = 0;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const float level = sustained(t, 0.18, 0.35, seconds);
    // A horn player lips up into the note and only then starts the vibrato.
    const double scoop = 1.0 - 0.04 * std::exp(-t / 0.07);
    const double vibrato = 1.0 + 0.006 * std::sin(TWO_PI * 5.5 * t) * std::min(1.0, t / 0.4);
    phase += TWO_PI * hz * scoop * vibrato / SAMPLE_RATE;
    // Louder is brighter: the upper harmonics follow the envelope.
    const double brightness = 0.35 + 0.45 * level;
    double sum = 0;
    double amp = 1;
    for (int n = 1; n <= HARMONICS; ++n) {
      if (hz * n > SAMPLE_RATE / 2.2) break;
      sum += amp / n * std::sin(phase * n);
      amp *= brightness * 1.25;
    }
    out[i] = static_cast<float>(sum * 0.5) * level;
  }
  return out;
}

Signal noiseSweep(const NoiseSweep& sweep, Noise& noise) {
  Signal out(samplesFor(sweep.seconds));
  BandPass band;
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double u = t / sweep.seconds;
    const double centre = sweep.fromHz * std::pow(sweep.toHz / sweep.fromHz, u);
    const double shape = u < sweep.peakAt ? u / sweep.peakAt : (1 - u) / (1 - sweep.peakAt);
    out[i] =
        band.process(noise.next(), centre, sweep.resonance) * static_cast<float>(shape * shape);
  }
  return out;
}

Signal woodblock(double hz, double seconds) {
  Signal out(samplesFor(seconds));
  for (std::size_t i = 0; i < out.size(); ++i) {
    const double t = timeOf(i);
    const double tone =
        std::sin(TWO_PI * hz * t) + 0.5 * std::sin(TWO_PI * hz * 2.76 * t) * std::exp(-t / 0.008);
    out[i] = static_cast<float>(tone) * percussive(t, MIN_ATTACK, 0.022) *
             tailFade(t, END_FADE, seconds);
  }
  return out;
}

}  // namespace sfxgen
