#pragma once
// What every front end does before the first scene: find the shipped assets and lay the
// build's generated assets and then the override folder over them.
#include <string>

/// Shipped assets: $SANGUO_ASSETS, else the source tree's assets/ that the build knows.
void configureAssets(const std::string& overrideDir);
