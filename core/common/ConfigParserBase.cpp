#include "core/common/ConfigParserBase.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <exception>
#include <stdexcept>
#include <string_view>
#include <system_error>

#include "core/common/ConfigParserManager.h"
#include "platform/log/Log.h"

namespace Common {
namespace {
// std::from_chars takes a leading minus but not a plus; designers write both.
std::string_view withoutPlus(std::string_view text) {
  if (text.size() > 1 && text[0] == '+' && text[1] != '-' && text[1] != '+') {
    return text.substr(1);
  }
  return text;
}

[[noreturn]] void badNumber(const char* what, const std::string& column) {
  throw std::invalid_argument("not a valid " + std::string(what) + ": \"" + column + "\"");
}
[[noreturn]] void outOfRange(const char* what, const std::string& column) {
  throw std::out_of_range(std::string(what) + " out of range: \"" + column + "\"");
}

int parseInt(const std::string& column) {
  const std::string_view text = withoutPlus(column);
  int value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) outOfRange("integer", column);
  if (ec != std::errc() || end != text.data() + text.size()) badNumber("integer", column);
  return value;
}

std::size_t skipDigits(std::string_view text, std::size_t i) {
  while (i < text.size() && text[i] >= '0' && text[i] <= '9') ++i;
  return i;
}

// Plain decimal notation only: [-]digits[.digits][e[+-]digits], digits on at least one side
// of the point. Checking the shape here keeps inf, nan and hex out, and makes the two
// conversions below accept the same texts.
bool isDecimal(std::string_view text) {
  std::size_t i = text.starts_with('-') ? 1 : 0;
  const std::size_t wholeEnd = skipDigits(text, i);
  bool anyDigit = wholeEnd > i;
  i = wholeEnd;
  if (i < text.size() && text[i] == '.') {
    const std::size_t fractionEnd = skipDigits(text, i + 1);
    anyDigit = anyDigit || fractionEnd > i + 1;
    i = fractionEnd;
  }
  if (!anyDigit) return false;
  if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
    ++i;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    const std::size_t exponentEnd = skipDigits(text, i);
    if (exponentEnd == i) return false;
    i = exponentEnd;
  }
  return i == text.size();
}

float parseFloat(const std::string& column) {
  const std::string_view text = withoutPlus(column);
  if (!isDecimal(text)) badNumber("number", column);
  float value = 0;
#if defined(__cpp_lib_to_chars)
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec == std::errc::result_out_of_range) outOfRange("number", column);
  if (ec != std::errc() || end != text.data() + text.size()) badNumber("number", column);
#else
  // The web build's standard library has no floating-point from_chars. Its strtof rounds
  // correctly too and always reads '.' as the decimal point (its numeric locale is fixed),
  // and it spares the package the whole of iostreams. The text is plain decimal by now.
  const std::string copy(text);
  char* end = nullptr;
  errno = 0;
  value = std::strtof(copy.c_str(), &end);
  if (errno == ERANGE) outOfRange("number", column);
  if (end != copy.c_str() + copy.size()) badNumber("number", column);
#endif
  if (!std::isfinite(value)) outOfRange("number", column);
  return value;
}
}  // namespace

void ConfigParserBase::OnLoad() {
  if (!Reader) return;
  while (auto line = Reader->readLine()) {
    if (!line->empty() && line->find("//") == std::string::npos) {
      SplitColumns(*line);
      if (!StringList.empty()) {
        try {
          ReadOneLine();
        } catch (const std::exception& e) {
          ConfigParserManager::ErrorStr +=
              szFileName + ": " + std::to_string(iLine) + "----Exception:" + e.what() + "\n";
          engine::Log::console(szFileName + ": " + std::to_string(iLine));
        } catch (...) {
          ConfigParserManager::ErrorStr +=
              szFileName + ": " + std::to_string(iLine) + "----Exception:unknown error\n";
          engine::Log::console(szFileName + ": " + std::to_string(iLine));
        }
      }
    }
    ++iLine;
  }
  Reader.reset();
}

void ConfigParserBase::SplitColumns(const std::string& line) {
  StringList.clear();
  iColumn = 1;
  std::size_t start = 0;
  while (start <= line.size()) {
    std::size_t tab = line.find('\t', start);
    if (tab == std::string::npos) tab = line.size();
    if (tab > start) StringList.emplace_back(line, start, tab - start);
    start = tab + 1;
  }
}

std::string ConfigParserBase::ReadString() {
  if (StringList.empty()) {
    throw std::out_of_range("missing column " + std::to_string(iColumn));
  }
  std::string column = std::move(StringList.front());
  StringList.pop_front();
  ++iColumn;
  return column;
}

int ConfigParserBase::ReadNumber() {
  return parseInt(ReadString());
}

float ConfigParserBase::ReadFloat() {
  return parseFloat(ReadString());
}

}  // namespace Common
