#pragma once
// Writes the frame's pixels as a PNG, for smoke runs and bug reports.
#include <cstdint>
#include <glm/glm.hpp>
#include <string>
#include <vector>

/// RGBA rows, top row first; false (logged) when the file cannot be written.
bool writeScreenshot(const std::string& path, const std::vector<std::uint8_t>& rgba,
                     glm::ivec2 size);
