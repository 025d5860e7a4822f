#pragma once
// The game's state as one JSON document: what `sanguo sim` prints and what the web page
// hands to its tests.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// {selector: [component, ...]}; a UI panel's component also carries its tree as "ui", so a
/// bar standing in the scene can be read like the screen. A selector that cannot be read
/// dumps as {"error": ...}.
nlohmann::ordered_json dumpSelected(const std::vector<std::string>& selectors);

/// {scene, time, frames, GameGlobal, PlayerData, store, dump, ui, ads, log}.
nlohmann::ordered_json dumpGameState(const std::vector<std::string>& selectors, long frames);
