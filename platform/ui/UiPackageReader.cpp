// [SECTION] index: Reading values · Controllers and transitions · Nodes
#include "platform/ui/UiPackageReader.h"

#include <algorithm>
#include <limits>
#include <set>

#include "platform/log/Log.h"
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/JsonExcerpt.h"
#include "platform/ui/UiPackageCheck.h"

namespace engine::ui {
namespace {
using Json = nlohmann::ordered_json;

// [SECTION] Reading values

// Where in the package a value is read, for error messages.
struct Where {
  // Held by reference, as the copies made for controllers and transitions are, so the asset path
  // must outlive them. They all live inside one call of read, whose argument it is.
  const std::string& asset;
  std::string node;
  void error(const std::string& message) const {
    Log::error("UI package " + asset + ": " + (node.empty() ? "" : node + ": ") + message);
  }
};

// A number that T holds: converting one out of T's range is undefined behaviour.
template <class T>
bool fits(const Json& v) {
  return engine::jsonNumberFits<T>(v);
}

// Returns true when a number was stored. A missing key returns false silently and a bad value
// returns false with an error; in both cases out keeps what the caller put there, so defaults are
// set before the call. The contains test has to come first, because indexing a const document with
// an absent key is undefined.
bool readFloat(const Json& j, const char* key, float& out, const Where& w) {
  if (!j.contains(key)) return false;
  if (!fits<float>(j[key])) {
    w.error(std::string("\"") + key + "\" must be a number, not " + jsonExcerpt(j[key]));
    return false;
  }
  out = j[key].get<float>();
  return true;
}

// Leaves out untouched when the key is absent or its value is refused, so an empty optional still
// tells that the data gave no usable value.
template <class T>
void readOptional(const Json& j, const char* key, std::optional<T>& out, const Where& w) {
  if (!j.contains(key)) return;
  const Json& v = j[key];
  // This first answer stands only for bool; the branches below replace it for texts and for
  // numbers, where the range counts as well as the type.
  bool ok = std::is_same_v<T, bool> ? v.is_boolean() : v.is_number();
  if constexpr (std::is_same_v<T, std::string>)
    ok = v.is_string();
  else if constexpr (!std::is_same_v<T, bool>)
    ok = fits<T>(v);
  if (!ok) {
    w.error(std::string("\"") + key + "\" has the wrong type: " + jsonExcerpt(v));
    return;
  }
  out = v.get<T>();
}

void readString(const Json& j, const char* key, std::string& out, const Where& w) {
  if (!j.contains(key)) return;
  if (j[key].is_string())
    out = j[key].get<std::string>();
  else
    w.error(std::string("\"") + key + "\" must be a text, not " + jsonExcerpt(j[key]));
}

// Takes exactly two numbers that fit a float. Three numbers, or one bad member, discard the whole
// pair, so a half-read vector cannot come out.
std::optional<glm::vec2> readVec2(const Json& j, const char* key, const Where& w) {
  if (!j.contains(key)) return std::nullopt;
  const Json& v = j[key];
  if (v.is_array() && v.size() == 2 && fits<float>(v[0]) && fits<float>(v[1])) {
    return glm::vec2(v[0].get<float>(), v[1].get<float>());
  }
  w.error(std::string("\"") + key + "\" must be two numbers, not " + jsonExcerpt(v));
  return std::nullopt;
}

// The value of one hex digit in either case, or -1 for any other character, which readColor uses
// to refuse the text.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// "#RRGGBB", "#RRGGBBAA" or [r, g, b(, a)] from 0 to 1.
std::optional<glm::vec4> readColor(const Json& j, const char* key, const Where& w) {
  if (!j.contains(key)) return std::nullopt;
  const Json& v = j[key];
  if (v.is_string()) {
    std::string s = v.get<std::string>();
    if (s.size() == 7 || s.size() == 9) {
      // Starts at 1 in all four channels, so the short form, which fills three, comes out fully
      // opaque.
      glm::vec4 c{1.0f};
      bool ok = s[0] == '#';
      // Walks the digit pairs after the '#': 7 characters give three rounds, 9 give four.
      // "#FF8000" reads FF, 80 and 00 as 255, 128 and 0, which become 1.0, about 0.502 and 0.0.
      for (std::size_t i = 0; ok && i * 2 + 1 < s.size(); ++i) {
        int hi = hexDigit(s[1 + i * 2]), lo = hexDigit(s[2 + i * 2]);
        ok = hi >= 0 && lo >= 0;
        // A bad digit stores a meaningless number here, but ok is then false, so the loop ends and
        // the colour is dropped.
        c[static_cast<glm::length_t>(i)] = static_cast<float>(hi * 16 + lo) / 255.0f;
      }
      if (ok) return c;
    }
  } else if (v.is_array() && (v.size() == 3 || v.size() == 4) &&
             std::all_of(v.begin(), v.end(), [](const Json& e) { return fits<float>(e); })) {
    glm::vec4 c{1.0f};
    for (std::size_t i = 0; i < v.size(); ++i) c[static_cast<glm::length_t>(i)] = v[i].get<float>();
    return c;
  }
  // Reached by texts of another length or with bad digits as well as by values of the wrong type,
  // since a failed text falls through to here.
  w.error(std::string("\"") + key +
          "\" is not a colour (\"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]): " + jsonExcerpt(v));
  return std::nullopt;
}

// Looks the text up in a table of names, matching case exactly. False means either that the key is
// absent, which is silent, or that the value is unknown, which is logged; a caller that must tell
// them apart tests contains itself, as readNode does for "kind". In both cases out is unchanged.
template <class E, std::size_t N>
bool readEnum(const Json& j, const char* key, const std::pair<const char*, E> (&names)[N], E& out,
              const Where& w) {
  if (!j.contains(key)) return false;
  if (j[key].is_string()) {
    for (auto& [n, e] : names) {
      if (j[key].get<std::string>() == n) {
        out = e;
        return true;
      }
    }
  }
  // Builds the list of accepted names from the same table, so the message follows when a name is
  // added; for ALIGNS it reads "left, center, right".
  std::string known;
  for (auto& [n, e] : names) known += std::string(known.empty() ? "" : ", ") + n;
  w.error(std::string("\"") + key + "\" must be one of " + known + ", not " + jsonExcerpt(j[key]));
  return false;
}

// "component" and "group" give the same kind, so the description does not keep which of the two
// was written.
constexpr std::pair<const char*, ObjectKind> KINDS[] = {
    {"component", ObjectKind::Component}, {"group", ObjectKind::Component},
    {"text", ObjectKind::Text},           {"image", ObjectKind::Image},
    {"graph", ObjectKind::Graph},         {"button", ObjectKind::Button},
    {"progress", ObjectKind::ProgressBar}};
constexpr std::pair<const char*, AnchorX> ANCHOR_X[] = {{"left", AnchorX::Left},
                                                        {"center", AnchorX::Center},
                                                        {"right", AnchorX::Right},
                                                        {"stretch", AnchorX::Stretch}};
constexpr std::pair<const char*, AnchorY> ANCHOR_Y[] = {{"top", AnchorY::Top},
                                                        {"middle", AnchorY::Middle},
                                                        {"bottom", AnchorY::Bottom},
                                                        {"stretch", AnchorY::Stretch}};
constexpr std::pair<const char*, TextAlign> ALIGNS[] = {
    {"left", TextAlign::Left}, {"center", TextAlign::Center}, {"right", TextAlign::Right}};
// TitleType::Format has no name here: readNode sets it when a "titleFormat" is given.
constexpr std::pair<const char*, TitleType> TITLE_TYPES[] = {
    {"valueAndMax", TitleType::ValueAndMax},
    {"value", TitleType::Value},
    {"max", TitleType::Max},
    {"percent", TitleType::Percent},
    {"none", TitleType::None}};
constexpr std::pair<const char*, Ease> EASES[] = {
    {"linear", Ease::Linear},       {"outQuad", Ease::OutQuad}, {"inQuad", Ease::InQuad},
    {"inOutQuad", Ease::InOutQuad}, {"outBack", Ease::OutBack}, {"outBounce", Ease::OutBounce}};

// "stretch" and "center" set both axes; [horizontal, vertical] sets each.
std::optional<Anchor> readAnchor(const Json& j, const Where& w) {
  if (!j.contains("anchor")) return std::nullopt;
  const Json& v = j["anchor"];
  if (v == "stretch") return Anchor{AnchorX::Stretch, AnchorY::Stretch};
  if (v == "center") return Anchor{AnchorX::Center, AnchorY::Middle};
  // Only texts are copied: a copy of a nested value recurses once per level.
  if (v.is_array() && v.size() == 2 && v[0].is_string() && v[1].is_string()) {
    Anchor a;
    // Wraps the two texts in a small object so that readEnum can look them up by key; its errors
    // therefore speak of "x" and "y". Both must be known: ["left", "top"] gives an anchor, while
    // ["left", "low"] gives none rather than half of one.
    Json pair{{"x", v[0]}, {"y", v[1]}};
    if (readEnum(pair, "x", ANCHOR_X, a.x, w) && readEnum(pair, "y", ANCHOR_Y, a.y, w)) return a;
    return std::nullopt;
  }
  w.error("\"anchor\" must be \"stretch\", \"center\" or [horizontal, vertical], not " +
          jsonExcerpt(v));
  return std::nullopt;
}

// [SECTION] Controllers and transitions

void readControllers(const Json& j, NodeDesc& node, const Where& w) {
  if (!j.contains("controllers")) return;
  if (!j["controllers"].is_array()) return w.error("\"controllers\" must be a list");
  for (const Json& c : j["controllers"]) {
    ControllerDesc desc;
    // An entry that is not an object is harmless: contains finds no key in it, so the name stays
    // empty and the entry is refused below.
    readString(c, "name", desc.name, w);
    Where cw{w.asset, w.node + " controller \"" + desc.name + "\""};
    if (desc.name.empty() || !c.contains("pages") || !c["pages"].is_array() || c["pages"].empty()) {
      cw.error("a controller needs a name and a non-empty list of pages");
      continue;
    }
    for (const Json& page : c["pages"]) {
      std::vector<std::string> shown;
      if (page.is_array()) {
        for (const Json& child : page) {
          if (child.is_string())
            shown.push_back(child.get<std::string>());
          else
            cw.error("a page lists child names, not " + jsonExcerpt(child));
        }
      } else {
        cw.error("a page is a list of child names, not " + jsonExcerpt(page));
      }
      // A faulty page is still added, as an empty list, because pages are referred to by their
      // position. Skipping it would shift the later ones and make "selected", "play" and "setPage"
      // point at the wrong page.
      desc.pages.push_back(std::move(shown));
    }
    float selected = 0;
    if (readFloat(c, "selected", selected, cw)) {
      // Compared as a float first: a page number past int's range must not reach the cast.
      desc.selected = selected >= 0 && selected < static_cast<float>(desc.pages.size())
                          ? static_cast<int>(selected)
                          : -1;
    }
    // Catches the -1 set above as well as a default that was not overwritten. With three pages,
    // 1.7 is cut to page 1, while 3 or -0.5 becomes -1, is logged here and falls back to page 0.
    // Page 0 exists because an empty list was refused earlier.
    if (desc.selected < 0 || desc.selected >= static_cast<int>(desc.pages.size())) {
      cw.error(
          "selected page " +
          (c.contains("selected") ? jsonExcerpt(c["selected"]) : std::to_string(desc.selected)) +
          " does not exist");
      desc.selected = 0;
    }
    if (c.contains("play") && c["play"].is_object()) {
      for (auto it = c["play"].begin(); it != c["play"].end(); ++it) {
        int page = std::atoi(it.key().c_str());
        // JSON keys are texts, so the page arrives as "1" and is converted first. It must be one
        // of the pages read above: with two pages "1" is accepted and "2" is logged and left out.
        if (it.value().is_string() && page >= 0 && page < static_cast<int>(desc.pages.size())) {
          desc.playOnEnter[page] = it.value().get<std::string>();
        } else {
          cw.error("\"play\" maps a page number to a transition name: " + it.key());
        }
      }
    }
    node.controllers.push_back(std::move(desc));
  }
}

KeyFrameDesc readKey(const Json& k, const Where& w) {
  KeyFrameDesc key;
  readFloat(k, "t", key.time, w);
  readOptional(k, "x", key.x, w);
  readOptional(k, "y", key.y, w);
  readOptional(k, "alpha", key.alpha, w);
  readOptional(k, "visible", key.visible, w);
  // One number scales both axes alike, and a pair sets them separately. Anything else goes to
  // readVec2, which logs it and leaves both scales as they were.
  if (k.contains("scale")) {
    if (fits<float>(k["scale"])) {
      key.scaleX = key.scaleY = k["scale"].get<float>();
    } else if (auto s = readVec2(k, "scale", w)) {
      key.scaleX = s->x;
      key.scaleY = s->y;
    }
  }
  readEnum(k, "ease", EASES, key.ease, w);
  return key;
}

void readTransitions(const Json& j, NodeDesc& node, const Where& w) {
  if (!j.contains("transitions")) return;
  if (!j["transitions"].is_array()) return w.error("\"transitions\" must be a list");
  for (const Json& t : j["transitions"]) {
    TransitionDesc desc;
    readString(t, "name", desc.name, w);
    Where tw{w.asset, w.node + " transition \"" + desc.name + "\""};
    if (desc.name.empty() || !t.contains("items") || !t["items"].is_array()) {
      tw.error("a transition needs a name and a list of items");
      continue;
    }
    readOptional(t, "ignoreTimeScale", desc.ignoreTimeScale, tw);
    // Only the literal true starts it; 1 or "true" compare unequal to a boolean and leave it off,
    // without an error.
    if (t.contains("autoPlay")) desc.autoPlay = t["autoPlay"] == true;
    for (const Json& item : t["items"]) {
      TransitionItemDesc it;
      readString(item, "target", it.target, tw);
      // Refusing an empty list here is what allows back() to be called on the keys below. The
      // transition itself stays, with its other items.
      if (!item.contains("keys") || !item["keys"].is_array() || item["keys"].empty()) {
        tw.error("an item needs a non-empty list of keys");
        continue;
      }
      for (const Json& k : item["keys"]) it.keys.push_back(readKey(k, tw));
      // Keys may be written in any order. The sort is stable, so keys sharing one time keep their
      // order from the file.
      std::stable_sort(it.keys.begin(), it.keys.end(),
                       [](auto& a, auto& b) { return a.time < b.time; });
      // After the sort the last key is the latest, so the transition lasts as long as its longest
      // item: items ending at 0.5 and 1.2 give 1.2.
      desc.duration = std::max(desc.duration, it.keys.back().time);
      desc.items.push_back(std::move(it));
    }
    node.transitions.push_back(std::move(desc));
  }
}

// [SECTION] Nodes

const std::set<std::string> NODE_KEYS = {
    "kind",        "use",        "name",      "pos",         "size",       "anchor",
    "visible",     "alpha",      "touchable", "opaque",      "color",      "radius",
    "text",        "title",      "fontSize",  "align",       "translate",  "image",
    "icon",        "titleColor", "setPage",   "max",         "value",      "titleType",
    "titleFormat", "barColor",   "children",  "controllers", "transitions"};

// Levels of children a component may nest, counted from its root. The shipped packages nest
// four; reading, checking and building all recurse once per level, so data deeper than this
// is left out rather than allowed to run the stack out.
constexpr int MAX_NODE_DEPTH = 64;

// Shared by all components of one package, so the depth error is logged once for the whole read,
// however many branches go too deep.
struct ReadState {
  const std::string& asset;
  bool tooDeepReported = false;
};

// A component's root is named by its key unless it says otherwise.
std::optional<NodeDesc> readNode(const Json& j, const std::string& parentPath, ReadState& state,
                                 const std::string& rootName = {}, int depth = 1) {
  const std::string& asset = state.asset;
  // Until the node's own name is known, errors are reported under its parent; the path is extended
  // as soon as the name is read.
  Where w{asset, parentPath};
  if (!j.is_object()) {
    w.error("a node must be an object, not " + jsonExcerpt(j));
    return std::nullopt;
  }
  NodeDesc n;
  n.name = rootName;
  readString(j, "name", n.name, w);
  w.node = parentPath.empty() ? n.name : parentPath + "/" + n.name;
  // Unknown keys are only reported. The node is still read from the keys that are known, so a
  // misspelt key costs its own value and nothing more.
  for (auto it = j.begin(); it != j.end(); ++it) {
    if (!NODE_KEYS.count(it.key())) w.error("unknown key \"" + it.key() + "\"");
  }
  readString(j, "use", n.use, w);
  // An unknown kind drops the node with everything under it, since what its children and other
  // keys mean depends on the kind. An absent kind keeps the default.
  if (j.contains("kind") && !readEnum(j, "kind", KINDS, n.kind, w)) return std::nullopt;
  n.pos = readVec2(j, "pos", w);
  n.size = readVec2(j, "size", w);
  // One negative side discards the whole size, leaving the node as if none had been given.
  if (n.size && (n.size->x < 0 || n.size->y < 0)) {
    w.error("\"size\" cannot be negative");
    n.size.reset();
  }
  n.anchor = readAnchor(j, w);
  readOptional(j, "visible", n.visible, w);
  readOptional(j, "touchable", n.touchable, w);
  readOptional(j, "alpha", n.alpha, w);
  if (j.contains("opaque")) n.opaque = j["opaque"] == true;
  n.color = readColor(j, "color", w);
  readFloat(j, "radius", n.radius, w);
  readOptional(j, "text", n.text, w);
  // Writes the same field as "text", so when both are present and valid the title wins; a faulty
  // title leaves the text in place.
  readOptional(j, "title", n.text, w);
  readFloat(j, "fontSize", n.fontSize, w);
  TextAlign align = TextAlign::Left;
  if (readEnum(j, "align", ALIGNS, align, w)) n.align = align;
  // Anything but the literal false counts as true here, the reverse of "opaque" above, which needs
  // the literal true. An absent key leaves the default.
  if (j.contains("translate")) n.translate = j["translate"] != false;
  readString(j, "image", n.image, w);
  readString(j, "icon", n.icon, w);
  n.titleColor = readColor(j, "titleColor", w);
  if (j.contains("setPage")) {
    const Json& s = j["setPage"];
    // Controller and page are set together or not at all. A page written as 1.0 is refused,
    // because it is not stored as an integer.
    if (s.is_array() && s.size() == 2 && s[0].is_string() && s[1].is_number_integer() &&
        fits<int>(s[1])) {
      n.pageController = s[0].get<std::string>();
      n.page = s[1].get<int>();
    } else {
      w.error("\"setPage\" must be [controller name, page], not " + jsonExcerpt(s));
    }
  }
  readOptional(j, "max", n.max, w);
  readOptional(j, "value", n.value, w);
  readEnum(j, "titleType", TITLE_TYPES, n.titleType, w);
  readString(j, "titleFormat", n.titleFormat, w);
  // Runs after "titleType" is read, so a format overrides whatever type the data named.
  if (!n.titleFormat.empty()) n.titleType = TitleType::Format;
  n.barColor = readColor(j, "barColor", w);
  if (j.contains("children")) {
    if (!j["children"].is_array()) {
      w.error("\"children\" must be a list");
    } else if (n.kind != ObjectKind::Component && n.kind != ObjectKind::Button &&
               n.kind != ObjectKind::ProgressBar) {
      w.error(std::string("a ") + kindName(n.kind) + " cannot have children");
    } else {
      // The root has depth 1, so nodes down to depth 64 are read, and one at depth 64 is kept but
      // loses its children. An empty list there is no error.
      if (depth >= MAX_NODE_DEPTH && !j["children"].empty()) {
        if (!state.tooDeepReported) {
          state.tooDeepReported = true;
          w.error("children nest more than " + std::to_string(MAX_NODE_DEPTH) +
                  " levels deep; the deeper ones are left out");
        }
      } else {
        for (const Json& c : j["children"]) {
          // A child that cannot be read has already logged its reason, so it is skipped here and
          // its siblings keep their order.
          if (auto child = readNode(c, w.node, state, {}, depth + 1))
            n.children.push_back(std::move(*child));
        }
      }
    }
  }
  readControllers(j, n, w);
  readTransitions(j, n, w);
  return n;
}
}  // namespace

std::optional<PackageDesc> UiPackageReader::read(const Json& doc, const std::string& assetPath) {
  Where w{assetPath, ""};
  if (!doc.is_object() || !doc.contains("components") || !doc["components"].is_object()) {
    w.error("a package is {\"components\": {name: node, ...}}");
    return std::nullopt;
  }
  // The name starts as the last part of the asset path, "Battle" for "ui/Battle". A path without a
  // slash is used whole, because npos + 1 wraps to 0.
  PackageDesc package;
  package.assetPath = assetPath;
  package.name = assetPath.substr(assetPath.find_last_of('/') + 1);
  readString(doc, "name", package.name, w);
  ReadState state{assetPath};
  for (auto it = doc["components"].begin(); it != doc["components"].end(); ++it) {
    auto node = readNode(it.value(), "", state, it.key());
    if (!node) continue;
    // The root stays with its own children and loses only the reference, unlike a root of the
    // wrong kind below, which drops the component.
    if (!node->use.empty()) {
      Where{assetPath, it.key()}.error("a component's root cannot copy another component");
      node->use.clear();
    }
    if (node->kind != ObjectKind::Component && node->kind != ObjectKind::Button &&
        node->kind != ObjectKind::ProgressBar) {
      Where{assetPath, it.key()}.error(
          "a component's root must be a component, button or progress");
      continue;
    }
    package.components[it.key()] = std::move(*node);
  }
  // Has to wait until all components are in the map, since a node may copy one that stands later
  // in the document. It edits the package in place, so what is returned is the checked form.
  UiPackageCheck::run(package);
  return package;
}

}  // namespace engine::ui
