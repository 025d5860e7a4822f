#pragma once
// The web build's counterpart of `sanguo sim --assets`: files a page sets, before the game
// starts, in window.sanguoAssetOverlay (an object of asset file paths to texts, such as
// {"Scenes/Game_1.json": "..."}) override the shipped assets of those paths. Browser tests
// use it to reach a state quickly; a page that sets nothing gets the game as shipped.
#include <string>

namespace web {

/// Writes the page's overlay files under a folder of the in-memory file system and returns
/// that folder; empty when the page set none. A path that leaves the folder, or an entry
/// that is not text, is logged and skipped.
std::string installAssetOverlay();

}  // namespace web
