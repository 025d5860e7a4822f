#include "platform/reflect/Dump.h"

#include "platform/reflect/FieldCodec.h"
#include "platform/scene/World.h"

namespace engine {

Json dumpComponent(const Component& c) {
  Json j;
  j["type"] = c.type().name;
  j["path"] = c.gameObject().path();
  j["active"] = c.gameObject().activeInHierarchy();
  j["enabled"] = c.enabled();
  j["position"] = FieldCodec<glm::vec3>::dump(c.gameObject().position());
  Json fields = Json::object();
  c.type().forEachField([&](const FieldInfo& f) { fields[f.name] = f.dump(c); });
  j["fields"] = std::move(fields);
  return j;
}

namespace {
bool valueMatches(const Json& value, const std::string& wanted) {
  if (value.is_string()) return value.get<std::string>() == wanted;
  if (value.is_null()) return wanted == "null";
  if (value.is_boolean()) return (value.get<bool>() ? "true" : "false") == wanted;
  if (value.is_number()) {
    try {
      return value.get<double>() == std::stod(wanted);
    } catch (...) {
      return false;
    }
  }
  return value.dump() == wanted;
}

struct Filter {
  std::string field, value;
};

// Parses "Type[a=1,b=x]"; false when the brackets are malformed.
bool parseSelector(const std::string& s, std::string& type, std::vector<Filter>& filters) {
  auto open = s.find('[');
  if (open == std::string::npos) {
    type = s;
    return true;
  }
  if (s.back() != ']') return false;
  type = s.substr(0, open);
  std::string body = s.substr(open + 1, s.size() - open - 2);
  std::size_t pos = 0;
  while (pos <= body.size()) {
    auto comma = body.find(',', pos);
    std::string part =
        body.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    auto eq = part.find('=');
    if (eq == std::string::npos || eq == 0) return false;
    filters.push_back({part.substr(0, eq), part.substr(eq + 1)});
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return true;
}
}  // namespace

std::vector<Component*> selectComponents(const std::string& selector, std::string& error) {
  std::string typeName;
  std::vector<Filter> filters;
  if (selector.empty() || !parseSelector(selector, typeName, filters)) {
    error = "malformed selector " + selector;
    return {};
  }
  const TypeInfo* type = TypeRegistry::find(typeName);
  if (!type) {
    if (!filters.empty()) {
      error = "unknown component type " + typeName;
      return {};
    }
    // An object path: every component of the first object there.
    for (GameObject* root : World::get().roots()) {
      auto slash = selector.find('/');
      if (root->name != selector.substr(0, slash)) continue;
      GameObject* o = slash == std::string::npos ? root : root->find(selector.substr(slash + 1));
      if (!o) continue;
      std::vector<Component*> out;
      for (auto& c : o->components()) out.push_back(c.get());
      return out;
    }
    return {};
  }
  for (const Filter& f : filters) {
    if (!type->field(f.field)) {
      error = "no field " + f.field + " on " + typeName;
      return {};
    }
  }
  std::vector<Component*> out;
  for (Component* c : World::get().findComponents(*type, true)) {
    bool keep = true;
    for (const Filter& f : filters) {
      if (!valueMatches(type->field(f.field)->dump(*c), f.value)) keep = false;
    }
    if (keep) out.push_back(c);
  }
  return out;
}

}  // namespace engine
