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

// How deep the elements of the text nest, read in one pass without parsing it. It may count
// deeper than the parser would (on text the parser rejects), never shallower: comments,
// declarations and character data open nothing, and a '>' in a quoted attribute value does
// not end its tag.
int nestingDepth(std::string_view text) {
  int depth = 0, deepest = 0;
  std::size_t i = 0;
  while ((i = text.find('<', i)) != std::string_view::npos) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with("<!--")) {
      i = after(text, i + 4, "-->");
    } else if (rest.starts_with("<![CDATA[")) {
      i = after(text, i + 9, "]]>");
    } else if (rest.starts_with("<?")) {
      i = after(text, i + 2, "?>");
    } else if (rest.starts_with("<!")) {
      i = after(text, i + 2, ">");
    } else if (rest.starts_with("</")) {
      if (depth > 0) --depth;
      i = after(text, i + 2, ">");
    } else {
      // An opening tag: find its end outside quoted values, and whether it closes itself.
      std::size_t j = i + 1;
      char quote = 0;
      for (; j < text.size(); ++j) {
        char c = text[j];
        if (quote) {
          if (c == quote) quote = 0;
        } else if (c == '"' || c == '\'') {
          quote = c;
        } else if (c == '>') {
          break;
        }
      }
      bool selfClosing = j < text.size() && text[j - 1] == '/';
      if (!selfClosing) deepest = std::max(deepest, ++depth);
      i = j;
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
