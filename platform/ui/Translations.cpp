#include "platform/ui/Translations.h"

#include <rapidxml/rapidxml.hpp>
#include <vector>

#include "platform/log/Log.h"

namespace engine {

std::map<std::string, std::string>& Translations::strings() {
  static std::map<std::string, std::string> s;
  return s;
}

bool Translations::install(const std::string& xmlText) {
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

}  // namespace engine
