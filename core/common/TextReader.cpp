#include "core/common/TextReader.h"

#include <string_view>
#include <utility>

namespace Common {
namespace {
// Editors on Windows like to prefix UTF-8 files with a byte-order mark; left in place it
// would become part of the first cell.
constexpr std::string_view UTF8_BOM = "\xEF\xBB\xBF";
}  // namespace

TextReader::TextReader(std::string text) : text_(std::move(text)) {
  if (std::string_view(text_).starts_with(UTF8_BOM)) pos_ = UTF8_BOM.size();
}

std::optional<std::string> TextReader::readLine() {
  if (pos_ >= text_.size()) return std::nullopt;
  const std::size_t end = text_.find_first_of("\r\n", pos_);
  if (end == std::string::npos) {
    std::string line = text_.substr(pos_);
    pos_ = text_.size();
    return line;
  }
  std::string line = text_.substr(pos_, end - pos_);
  pos_ = end + 1;
  if (text_[end] == '\r' && pos_ < text_.size() && text_[pos_] == '\n') ++pos_;
  return line;
}

}  // namespace Common
