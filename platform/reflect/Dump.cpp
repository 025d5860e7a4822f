/*
 * Dumps a component to JSON and finds components by a text selector. A selector is split into
 * steps at blanks, each step is parsed into a type with filters or an object path, and the steps
 * are then searched left to right. The objects one step finds become the anchors that the next
 * step's components must sit on or below. All steps are parsed before any search, so an error
 * returns nothing; an empty result with the error left untouched means that nothing matched.
 */
#include "platform/reflect/Dump.h"

#include <unordered_set>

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
  // Fields get an object of their own, so one named "type" or "path" cannot overwrite the entries
  // above.
  Json fields = Json::object();
  c.type().forEachField([&](const FieldInfo& f) { fields[f.name] = f.dump(c); });
  j["fields"] = std::move(fields);
  return j;
}

namespace {
// The value's JSON kind decides how the text is read: strings compare without quotes, and numbers
// by value, so "5.0" matches 5. Text that is no number throws in stod and counts as no match.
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

// The wanted value stays text until valueMatches() sees what kind of value the field holds.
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
  // Leaves out both brackets: "T[a=1]" has 6 characters with the bracket at 1, so 6 - 1 - 2 = 3
  // are taken, "a=1".
  std::string body = s.substr(open + 1, s.size() - open - 2);
  std::size_t pos = 0;
  // The <= lets an empty part through to the check below, so "T[]" and a trailing comma are
  // malformed rather than ignored.
  while (pos <= body.size()) {
    auto comma = body.find(',', pos);
    std::string part =
        body.substr(pos, comma == std::string::npos ? std::string::npos : comma - pos);
    auto eq = part.find('=');
    // A name is required but the value may be empty, and only the first '=' splits: "a=b=c" wants
    // "b=c". A value cannot hold a comma, as that begins the next filter.
    if (eq == std::string::npos || eq == 0) return false;
    filters.push_back({part.substr(0, eq), part.substr(eq + 1)});
    if (comma == std::string::npos) break;
    pos = comma + 1;
  }
  return true;
}

/// One step of a selector: a component type with filters, or else an object path.
struct Step {
  const TypeInfo* type = nullptr;
  std::vector<Filter> filters;
  std::string path;
};

bool parseStep(const std::string& text, Step& step, std::string& error) {
  std::string typeName;
  if (text.empty() || !parseSelector(text, typeName, step.filters)) {
    error = "malformed selector " + text;
    return false;
  }
  step.type = TypeRegistry::find(typeName);
  // Type names win over paths. A bare unknown name is taken as a path, so a misspelled type raises
  // no error here; with filters it can only have been meant as a type.
  if (!step.type) {
    if (!step.filters.empty()) {
      error = "unknown component type " + typeName;
      return false;
    }
    step.path = text;
    return true;
  }
  for (const Filter& f : step.filters) {
    // componentsOf() uses the looked-up field without a check and relies on this one.
    if (!step.type->field(f.field)) {
      error = "no field " + f.field + " on " + typeName;
      return false;
    }
  }
  return true;
}

/// The first object at a path of names from a root, active or not.
GameObject* objectAt(const std::string& path) {
  auto slash = path.find('/');
  for (GameObject* root : World::get().roots()) {
    // Roots may share a name, so the search goes on to the next one when the rest of the path is
    // not found under this one.
    if (root->name != path.substr(0, slash)) continue;
    GameObject* o = slash == std::string::npos ? root : root->find(path.substr(slash + 1));
    if (o) return o;
  }
  return nullptr;
}

// A path step yields all components of the first object at that path; a type step yields the
// components that pass every filter.
std::vector<Component*> componentsOf(const Step& step) {
  std::vector<Component*> out;
  if (!step.type) {
    if (GameObject* o = objectAt(step.path)) {
      for (auto& c : o->components()) out.push_back(c.get());
    }
    return out;
  }
  for (Component* c : World::get().findComponents(*step.type, true)) {
    bool keep = true;
    for (const Filter& f : step.filters) {
      if (!valueMatches(step.type->field(f.field)->dump(*c), f.value)) keep = false;
    }
    if (keep) out.push_back(c);
  }
  return out;
}

/// Splits at blanks outside brackets, so a filter's value may hold a blank.
std::vector<std::string> splitSteps(const std::string& s) {
  std::vector<std::string> out;
  std::string current;
  int depth = 0;
  for (char ch : s) {
    if (ch == '[') ++depth;
    // A stray ']' must not take the depth below 0, or the blanks after it would no longer split.
    if (ch == ']' && depth > 0) --depth;
    if (ch == ' ' && depth == 0) {
      // Runs of blanks add no empty steps.
      if (!current.empty()) out.push_back(std::move(current));
      current.clear();
      continue;
    }
    current += ch;
  }
  if (!current.empty()) out.push_back(std::move(current));
  return out;
}

// The object itself counts, so "A B" also finds a B on the same object as an A. With no anchors
// nothing passes, and a step without matches empties all later ones.
bool atOrBelow(const GameObject* o, const std::unordered_set<const GameObject*>& anchors) {
  for (; o; o = o->parent()) {
    if (anchors.count(o)) return true;
  }
  return false;
}
}  // namespace

std::vector<Component*> selectComponents(const std::string& selector, std::string& error) {
  std::vector<std::string> steps = splitSteps(selector);
  // A path whose names hold blanks ("相机移动/Main Camera") is one step, not a descendant one.
  if (steps.size() > 1 && objectAt(selector)) steps = {selector};
  // Keeps an empty selector as one step, so that parseStep() reports it as malformed instead of
  // the search quietly finding nothing.
  if (steps.empty()) steps = {selector};
  std::vector<Step> parsed(steps.size());
  for (std::size_t i = 0; i < steps.size(); ++i) {
    if (!parseStep(steps[i], parsed[i], error)) return {};
  }
  // A path is allowed as an anchor before the last step, or as the whole selector.
  if (parsed.size() > 1 && !parsed.back().type) {
    error = "the last step of " + selector + " names no component type";
    return {};
  }
  std::unordered_set<const GameObject*> anchors;
  std::vector<Component*> found;
  for (std::size_t i = 0; i < parsed.size(); ++i) {
    found.clear();
    for (Component* c : componentsOf(parsed[i])) {
      // The first step has no anchors yet and searches the whole world.
      if (i == 0 || atOrBelow(&c->gameObject(), anchors)) found.push_back(c);
    }
    if (i + 1 == parsed.size()) break;
    std::unordered_set<const GameObject*> next;
    if (!parsed[i].type) {
      // A bare object (a marker without components) still anchors the steps after it.
      if (GameObject* o = objectAt(parsed[i].path); o && (i == 0 || atOrBelow(o, anchors))) {
        next.insert(o);
      }
    }
    // Several matches on one object add a single anchor, so they cause no duplicates in the next
    // step.
    for (Component* c : found) next.insert(&c->gameObject());
    anchors = std::move(next);
  }
  return found;
}

}  // namespace engine
