#include "platform/ui/Translations.h"

#include <algorithm>
#include <rapidxml/rapidxml.hpp>
#include <string_view>
#include <vector>

#include "platform/log/Log.h"

namespace engine {
namespace {
// Levels of elements a strings document may nest. The reader recurses once per element, so a
// deeper document is refused before it is parsed; real ones nest two.
constexpr int MAX_XML_DEPTH = 64;

// Skips past `end` from `at`; the end of the text when it never comes.
std::size_t after(std::string_view text, std::size_t at, std::string_view end) {
  std::size_t found = text.find(end, at);
  return found == std::string_view::npos ? text.size() : found + end.size();
}

// The parser's classes of characters: its whitespace, and what may stand in an element's or
// an attribute's name. A quote is a name character to it, so `<a">` opens an element `a"`.
bool isSpace(char c) {
  return c == ' ' || c == '\n' || c == '\r' || c == '\t';
}
bool inElementName(char c) {
  return !isSpace(c) && c != '/' && c != '>' && c != '?' && c != '\0';
}
bool inAttributeName(char c) {
  return inElementName(c) && c != '<' && c != '=' && c != '!';
}

// Past a document type declaration from `at`, as the parser reads one: to its '>', but a
// '[' opens an internal subset that runs, brackets counted, to its matching ']', whatever
// it holds ('>' and tags included).
std::size_t afterDoctype(std::string_view text, std::size_t at) {
  std::size_t j = at;
  while (j < text.size() && text[j] != '>') {
    if (text[j] == '[') {
      int brackets = 1;
      for (++j; j < text.size() && brackets > 0; ++j) {
        if (text[j] == '[') ++brackets;
        if (text[j] == ']') --brackets;
      }
    } else {
      ++j;
    }
  }
  return j < text.size() ? j + 1 : text.size();
}

// How deep the elements of the text nest, read in one pass by the parser's own grammar of
// tags, without recursing. Where the parser would stop with an error, so does this count:
// nothing after that point is parsed. Comments, declarations and character data open
// nothing, a '>' in a quoted attribute value does not end its tag, and the text ends at its
// first NUL, as the parser's does.
int nestingDepth(std::string_view text) {
  text = text.substr(0, text.find('\0'));
  int depth = 0, deepest = 0;
  std::size_t i = 0;
  auto skipSpace = [&](std::size_t j) {
    while (j < text.size() && isSpace(text[j])) ++j;
    return j;
  };
  while ((i = text.find('<', i)) != std::string_view::npos) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with("<!--")) {
      i = after(text, i + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i = after(text, i + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      i = after(text, i + 2, "?>");
    } else if (rest.starts_with("<!DOCTYPE") && rest.size() > 9 && isSpace(rest[9])) {
      i = afterDoctype(text, i + 10);
    } else if (rest.starts_with("<!")) {
      i = after(text, i + 2, ">");
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      i = after(text, i + 2, ">");
    } else {
      // An opening tag: its name, then attributes `name = "value"`, then '>' or '/>'.
      std::size_t j = i + 1;
      while (j < text.size() && inElementName(text[j])) ++j;
      if (j == i + 1) break;  // no name: the parser stops here
      j = skipSpace(j);
      while (j < text.size() && inAttributeName(text[j])) {
        while (j < text.size() && inAttributeName(text[j])) ++j;
        j = skipSpace(j);
        if (j >= text.size() || text[j] != '=') return deepest;
        j = skipSpace(j + 1);
        if (j >= text.size() || (text[j] != '"' && text[j] != '\'')) return deepest;
        std::size_t close = text.find(text[j], j + 1);
        if (close == std::string_view::npos) return deepest;
        j = skipSpace(close + 1);
      }
      if (j < text.size() && text[j] == '>') {
        deepest = std::max(deepest, ++depth);
        i = j + 1;
      } else if (text.substr(j).starts_with("/>")) {
        i = j + 2;
      } else {
        break;  // the parser expects the tag's end here
      }
    }
  }
  return deepest;
}
}  // namespace

std::map<std::string, std::string>& Translations::strings() {
  static std::map<std::string, std::string> s;
  return s;
}

bool Translations::install(const std::string& xmlText) {
  if (nestingDepth(xmlText) > MAX_XML_DEPTH) {
    Log::error("translation strings nest elements more than " + std::to_string(MAX_XML_DEPTH) +
               " levels deep; not read");
    return false;
  }
  std::vector<char> buffer(xmlText.begin(), xmlText.end());
  buffer.push_back('\0');
  rapidxml::xml_document<> doc;
  try {
    doc.parse<0>(buffer.data());
  } catch (const rapidxml::parse_error& e) {
    Log::error(std::string("translation strings are not valid XML: ") + e.what());
    return false;
  }
  auto* root = doc.first_node("strings");
  if (!root) {
    Log::error("translation strings need a <strings> root");
    return false;
  }
  std::map<std::string, std::string> parsed;
  for (auto* n = root->first_node("string"); n; n = n->next_sibling("string")) {
    auto* key = n->first_attribute("key");
    if (!key) continue;
    parsed[std::string(key->value(), key->value_size())] = std::string(n->value(), n->value_size());
  }
  strings() = std::move(parsed);
  return true;
}

std::string Translations::translate(const std::string& text) {
  auto& s = strings();
  auto it = s.find(text);
  return it == s.end() ? text : it->second;
}

std::string Translations::format(const std::string& pattern,
                                 std::initializer_list<std::string> args) {
  return fill(translate(pattern), std::vector<std::string>(args));
}

std::string Translations::format(const std::string& pattern, const std::vector<std::string>& args) {
  return fill(translate(pattern), args);
}

std::string Translations::fill(std::string text, const std::vector<std::string>& args) {
  std::size_t index = 0;
  for (const std::string& arg : args) {
    std::string mark = "{" + std::to_string(index++) + "}";
    for (std::size_t at = text.find(mark); at != std::string::npos;
         at = text.find(mark, at + arg.size()))
      text.replace(at, mark.size(), arg);
  }
  return text;
}

}  // namespace engine
