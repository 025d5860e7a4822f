#pragma once
// Gathers the characters of the game's texts from files and folders on disk.
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "CodePointSet.h"

namespace fontbake {

/// Whether a file found while walking a folder holds text the game can show (.json .txt
/// .xml .cpp .h). A file named on the command line is read whatever its extension.
[[nodiscard]] bool isScannedExtension(const std::filesystem::path& file);

/// The text of a C++ source's string and character literals, raw ones too, one per line.
/// Only literals can reach the screen; the comments and names around them cannot, and
/// scanning them put glyphs in the atlas that nothing ever draws.
[[nodiscard]] std::string cppLiteralText(std::string_view code);

/// Adds the code points of every input (of C++ sources, only their literals): files are read as
/// they are, folders are walked recursively for files with a scanned extension. Each input that
/// cannot be read adds a line to *errors (and is otherwise skipped).
void scanInputs(const std::vector<std::filesystem::path>& inputs, CodePointSources& out,
                std::vector<std::string>& errors);

}  // namespace fontbake
