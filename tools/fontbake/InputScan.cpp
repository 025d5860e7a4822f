/*
 * Collects the code points of files and folders into one map. Text files are passed on whole,
 * while C++ sources are first reduced to the contents of their literals by a small hand-written
 * scanner. Inputs are handled in the order given and a character keeps the first source recorded
 * for it, so that order decides which file a report names. Failures are gathered as messages and
 * the remaining inputs are still processed.
 */
#include "InputScan.h"

#include <algorithm>
#include <array>
#include <cctype>
#include <fstream>
#include <iterator>
#include <string_view>
#include <system_error>

namespace fontbake {
namespace {

constexpr std::array<std::string_view, 5> SCANNED_EXTENSIONS = {".json", ".txt", ".xml", ".cpp",
                                                                ".h"};

bool isCppSource(const std::filesystem::path& file) {
  const std::string ext = file.extension().string();
  return ext == ".cpp" || ext == ".h";
}

bool scanFile(const std::filesystem::path& file, CodePointSources& out) {
  std::ifstream in(file, std::ios::binary);
  if (!in) return false;
  const std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  collectText(isCppSource(file) ? cppLiteralText(text) : text, file.generic_string(), out);
  return !in.bad();
}

}  // namespace

// A single pass in which i stands at the start of a token: comments are jumped over, literals are
// copied and other characters are skipped singly. Comments and literals must be recognised
// together, since a // inside a string opens no comment and a quote inside a comment opens no
// string.
std::string cppLiteralText(std::string_view code) {
  std::string out;
  std::size_t i = 0;
  const std::size_t n = code.size();
  while (i < n) {
    const char c = code[i];
    if (c == '/' && i + 1 < n && code[i + 1] == '/') {
      i = code.find('\n', i);
      if (i == std::string_view::npos) break;
    } else if (c == '/' && i + 1 < n && code[i + 1] == '*') {
      i = code.find("*/", i + 2);
      if (i == std::string_view::npos) break;
      i += 2;
    } else if (c == 'R' && i + 1 < n && code[i + 1] == '"' &&
               (i == 0 ||
                !(std::isalnum(static_cast<unsigned char>(code[i - 1])) || code[i - 1] == '_') ||
                code[i - 1] == '8' || code[i - 1] == 'u' || code[i - 1] == 'U' ||
                code[i - 1] == 'L')) {
      // R"delimiter( ... )delimiter": nothing inside is escaped or ends it early.
      const std::size_t open = code.find('(', i + 2);
      if (open == std::string_view::npos) break;
      // For R"x(a)x" the delimiter is x, so the literal ends at )x" and the text copied is a.
      const std::string close = ")" + std::string(code.substr(i + 2, open - (i + 2))) + "\"";
      const std::size_t end = code.find(close, open + 1);
      // An unterminated raw literal yields everything up to the end of the input.
      out += code.substr(open + 1, (end == std::string_view::npos ? n : end) - (open + 1));
      out += '\n';
      if (end == std::string_view::npos) break;
      i = end + close.size();
    } else if (c == '"' || c == '\'') {
      // An apostrophe between digits separates them (1'000) and opens nothing.
      if (c == '\'' && i > 0 && std::isxdigit(static_cast<unsigned char>(code[i - 1]))) {
        ++i;
        continue;
      }
      // A backslash takes the next character with it, so \" does not end the literal; escapes are
      // copied as written, not decoded. A line end also stops the search, which limits a stray
      // quote to its own line. The double step can carry j past n, hence the min below.
      std::size_t j = i + 1;
      while (j < n && code[j] != c && code[j] != '\n') j += code[j] == '\\' ? 2 : 1;
      out += code.substr(i + 1, std::min(j, n) - (i + 1));
      out += '\n';
      i = j + 1;
    } else {
      ++i;
    }
  }
  return out;
}

bool isScannedExtension(const std::filesystem::path& file) {
  // Lower-casing ASCII letters lets .JSON match .json; 'J' is 74 and becomes 106, 'j'.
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
      // A walk that breaks off adds one message, and the files found before that point are still
      // scanned.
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
