#pragma once
// Component state as JSON, and the selectors that pick components for a dump:
//   "建筑"                 every component of that type (or a derived one)
//   "建筑[_建筑类型=主城]"  the same, keeping those whose fields dump to those values
//   "相机移动/Main Camera"  every component of the object at that path
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace engine {

class Component;
using Json = nlohmann::ordered_json;

/// {"type", "path", "active", "enabled", "position", "fields": {name: value}}.
[[nodiscard]] Json dumpComponent(const Component& c);

/// The matching components (active or not), in creation order; error set for a malformed
/// selector or an unknown field in a filter.
[[nodiscard]] std::vector<Component*> selectComponents(const std::string& selector,
                                                       std::string& error);

}  // namespace engine
