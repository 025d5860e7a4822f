#pragma once
// What every front end does before the first scene: find the shipped assets and lay the
// build's generated assets and then the override folder over them; read the player's
// settings and show every text in the one language chosen.
#include <string>

/// Shipped assets: $SANGUO_ASSETS, else the source tree's assets/ that the build knows.
void configureAssets(const std::string& overrideDir);

/// After the store is open: reads the settings (core/游戏设置.h) and installs the language,
/// the one `named` for this run ("zh" or "en", empty for none) or else the player's stored
/// choice or else the device's.
void configureLanguage(const std::string& device, const std::string& named);
