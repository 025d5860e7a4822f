#include <cmath>

#include "Envelope.h"
#include "Loops.h"
#include "Voices.h"

namespace sfxgen {
namespace {

constexpr std::size_t EIGHTH = SAMPLE_RATE * 60 / 90 / 2;  // 90 beats a minute
constexpr std::size_t BAR = EIGHTH * 8;
constexpr int BARS = 8;
constexpr int REST = -1;

struct Note {
  int midi;     ///< MIDI note number, or REST
  int eighths;  ///< length
};

// G major pentatonic (G A B D E), eight bars of 4/4 in two answering phrases.
constexpr Note MELODY[] = {
    {74, 2}, {76, 1},   {74, 1}, {71, 2}, {69, 2},           // D5 E5 D5 B4 A4
    {67, 4}, {69, 2},   {71, 2},                             // G4 A4 B4
    {74, 2}, {71, 1},   {69, 1}, {67, 2}, {64, 2},           // D5 B4 A4 G4 E4
    {62, 6}, {REST, 2},                                      // D4
    {67, 2}, {69, 1},   {71, 1}, {74, 2}, {76, 2},           // G4 A4 B4 D5 E5
    {79, 4}, {76, 2},   {74, 2},                             // G5 E5 D5
    {76, 1}, {74, 1},   {71, 2}, {69, 2}, {71, 1}, {69, 1},  // E5 D5 B4 A4 B4 A4
    {67, 6}, {REST, 2},                                      // G4
};
// One bass root a bar, plucked on beats one and three.
constexpr int BASS[BARS] = {43, 40, 43, 38, 43, 40, 45, 43};  // G2 E2 G2 D2 G2 E2 A2 G2

void addDrone(Signal& loop) {
  const double root = loopFrequency(midiHz(43), loop.size());   // G2
  const double fifth = loopFrequency(midiHz(50), loop.size());  // D3
  // Four slow swells a loop: a whole number, so the swell too meets itself at the seam.
  const double swellHz = loopFrequency(4.0 / timeOf(loop.size()), loop.size());
  for (std::size_t i = 0; i < loop.size(); ++i) {
    const double t = timeOf(i);
    const double tone = std::sin(TWO_PI * root * t) + 0.3 * std::sin(TWO_PI * 2 * root * t) +
                        0.6 * std::sin(TWO_PI * fifth * t) + 0.1 * std::sin(TWO_PI * 3 * fifth * t);
    const double swell = 0.75 + 0.25 * std::sin(TWO_PI * swellHz * t);
    loop[i] += static_cast<float>(0.07 * tone * swell);
  }
}

void addMelody(Signal& loop) {
  std::size_t at = 0;
  for (const Note& note : MELODY) {
    const std::size_t length = EIGHTH * static_cast<std::size_t>(note.eighths);
    if (note.midi != REST) {
      // Strings ring on past the next note; the last one rings over the seam into the first.
      const double ring = timeOf(length) + 1.6;
      mixWrapped(loop, pluck(midiHz(note.midi), ring), at, 0.5f);
      // A quiet octave below thickens the line like a second zither.
      mixWrapped(loop, pluck(midiHz(note.midi - 12), ring), at, 0.12f);
    }
    at += length;
  }
}

void addRhythm(Signal& loop) {
  Noise noise(0x3A51C);
  for (int bar = 0; bar < BARS; ++bar) {
    const std::size_t start = BAR * static_cast<std::size_t>(bar);
    mixWrapped(loop, pluck(midiHz(BASS[bar]), 2.0), start, 0.35f);
    mixWrapped(loop, pluck(midiHz(BASS[bar]), 2.0), start + EIGHTH * 4, 0.25f);
    const DrumHit low{.startHz = 110, .endHz = 55, .seconds = 0.45, .decay = 0.12, .noise = 0.2};
    mixWrapped(loop, drum(low, noise), start, 0.35f);
    mixWrapped(loop, drum(low, noise), start + EIGHTH * 4, 0.22f);
    for (int beat : {2, 6}) mixWrapped(loop, woodblock(1150, 0.08), start + EIGHTH * beat, 0.1f);
    // The last bar leads back into the first with two quick knocks.
    if (bar == BARS - 1) {
      mixWrapped(loop, woodblock(1300, 0.08), start + EIGHTH * 7, 0.08f);
      mixWrapped(loop, woodblock(1300, 0.08), start + EIGHTH * 7 + EIGHTH / 2, 0.1f);
    }
  }
}

}  // namespace

Signal musicLoop() {
  Signal loop(BAR * BARS, 0.0f);
  addDrone(loop);
  addMelody(loop);
  addRhythm(loop);
  return loop;
}

}  // namespace sfxgen
