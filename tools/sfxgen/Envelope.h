#pragma once
// Amplitude envelopes, as functions of time in seconds from a voice's start.

namespace sfxgen {

/// A linear rise over `attack`, then an exponential fall with time constant `decay`.
[[nodiscard]] float percussive(double t, double attack, double decay);

/// A linear rise over `attack`, full level, then a linear fall over the last `release`
/// seconds of `length`; 0 outside [0, length].
[[nodiscard]] float sustained(double t, double attack, double release, double length);

/// 1, falling linearly to 0 over the last `fade` seconds of `length`: ends a voice whose
/// tail would otherwise be cut off with a click.
[[nodiscard]] float tailFade(double t, double fade, double length);

}  // namespace sfxgen
