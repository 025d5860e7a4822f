#pragma once
// The game's state as one JSON document: what `sanguo sim` prints and what the web page
// hands to its tests.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

/// {scene, time, frames, GameGlobal, PlayerData, store, dump, ui, ads, log}. A selector that cannot
/// be read dumps as {"error": ...}.
nlohmann::ordered_json dumpGameState(const std::vector<std::string>& selectors, long frames);
