#pragma once
// The one-shot sound effects of the game.
#include "Signal.h"

namespace sfxgen {

/// Picking up coins or food: two quick rising coin pings.
[[nodiscard]] Signal pickupSound();
/// One unit paid into a build spot; heard many times a second, so short and soft-edged.
[[nodiscard]] Signal deliverySound();
/// A building finished: two hammer knocks and a rising chime.
[[nodiscard]] Signal buildingSound();
/// The main base reaching a new level: a horn fanfare over a gong.
[[nodiscard]] Signal baseUpgradeSound();
/// The battle starting: war drums gathering pace under two horns.
[[nodiscard]] Signal battleStartSound();
/// A weapon hitting: a swish, a thud and a short metal clang.
[[nodiscard]] Signal attackSound();

}  // namespace sfxgen
