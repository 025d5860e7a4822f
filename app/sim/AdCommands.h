#pragma once
// The advertising host of `sanguo sim`: the simulated host in the mode of --ads, answered
// by the script's "ad" lines.
#include <string>

/// Installs a fresh simulated host; mode is one of --ads's values (checked by the option).
void installSimAdHost(const std::string& mode);
