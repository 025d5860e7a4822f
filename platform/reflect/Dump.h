#pragma once
// Component state as JSON, and the selectors that pick components for a dump:
//   "建筑"                 every component of that type (or a derived one)
//   "建筑[_建筑类型=主城]"  the same, keeping those whose fields dump to those values
//   "相机移动/Main Camera"  every component of the object at that path
//   "建筑[_建筑类型=主城] 建筑触发器"
//                          a descendant step: components of the last kind on an object at or
//                          below one that the step before matches; steps chain, and every step
//                          but the last may be a path (without blanks in its names)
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
