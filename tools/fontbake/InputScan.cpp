#include "InputScan.h"

#include <algorithm>
#include <array>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace fontbake {
namespace {

constexpr std::array<std::string_view, 5> SCANNED_EXTENSIONS = {".json", ".txt", ".xml", ".cpp",
                                                                ".h"};

bool scanFile(const std::filesystem::path& file, CodePointSources& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  collectText(text, file.generic_string(), out);
  return !in.bad();
}

}  // namespace

bool isScannedExtension(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) {
    return static_cast<char>(c >= 'A' && c <= 'Z' ? c + 32 : c);
  });
  return std::find(SCANNED_EXTENSIONS.begin(), SCANNED_EXTENSIONS.end(), ext) !=
         SCANNED_EXTENSIONS.end();
}

void scanInputs(const std::vector<std::filesystem::path>& inputs, CodePointSources& out,
                std::vector<std::string>& errors) {
  namespace fs = std::filesystem;
  for (const fs::path& input : inputs) {
    std::error_code ec;
    if (fs::is_directory(input, ec)) {
      // Sorted so that the "first seen in" of a character does not depend on the file system.
      std::vector<fs::path> files;
      for (fs::recursive_directory_iterator it(input, ec), end; !ec && it != end;
           it.increment(ec)) {
        if (it->is_regular_file(ec) && isScannedExtension(it->path())) files.push_back(it->path());
      }
      if (ec) errors.push_back("cannot walk " + input.string() + ": " + ec.message());
      std::sort(files.begin(), files.end());
      for (const fs::path& file : files) {
        if (!scanFile(file, out)) errors.push_back("cannot read " + file.string());
      }
    } else if (!fs::exists(input, ec)) {
      errors.push_back("no such file or folder: " + input.string());
    } else if (!scanFile(input, out)) {
      errors.push_back("cannot read " + input.string());
    }
  }
}

}  // namespace fontbake
