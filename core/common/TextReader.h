#pragma once
// Reads a text line by line, as the table files are written on any desktop: a line ends at
// LF, CR or CRLF, and a final terminator does not start one more (empty) line.
#include <cstddef>
#include <optional>
#include <string>

namespace Common {

class TextReader {
 public:
  explicit TextReader(std::string text);

  /// The next line without its terminator; none at the end of the text.
  [[nodiscard]] std::optional<std::string> readLine();

 private:
  std::string text_;
  std::size_t pos_ = 0;
};

}  // namespace Common
