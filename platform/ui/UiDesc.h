#pragma once
// A UI package as read from its data file, checked and ready to build trees from. Building
// from a description never fails, so a package's errors are logged once, when it is added.
#include <glm/glm.hpp>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/tween/Tween.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

/// One key of a transition track: the values a target reaches at time t. A value left out
/// is not keyed here; the track interpolates between the keys that set it.
struct KeyFrameDesc {
  float time = 0;
  std::optional<float> x, y;  ///< display offset from the layout position
  std::optional<float> scaleX, scaleY;
  std::optional<float> alpha;
  std::optional<bool> visible;  ///< switches at the key, no interpolation
  Ease ease = Ease::Linear;     ///< of the stretch that ends at this key
};

struct TransitionItemDesc {
  std::string target;  ///< child path from the owning component; "" is the component itself
  std::vector<KeyFrameDesc> keys;  ///< by time
};

struct TransitionDesc {
  std::string name;
  std::optional<bool> ignoreTimeScale;  ///< unset: unscaled on the screen, scaled in panels
  bool autoPlay = false;                ///< plays, looping, as soon as the tree is made
  std::vector<TransitionItemDesc> items;
  float duration = 0;  ///< the time of the last key
};

struct ControllerDesc {
  std::string name;
  int selected = 0;
  std::vector<std::vector<std::string>> pages;  ///< child paths shown on each page
  std::map<int, std::string> playOnEnter;
};

struct NodeDesc {
  ObjectKind kind = ObjectKind::Component;
  std::string use;  ///< another component of the package to copy, with this node's overrides
  std::string name;
  std::optional<glm::vec2> pos, size;
  std::optional<Anchor> anchor;
  std::optional<bool> visible, touchable;
  std::optional<float> alpha;
  bool opaque = false;
  std::optional<glm::vec4> color;  ///< fill, tint, text colour, or a background
  float radius = 0;
  std::optional<std::string> text;  ///< a text's text, a button's title
  float fontSize = 28;
  std::optional<TextAlign> align;
  bool translate = true;
  std::string image;  ///< a picture's asset path, a button's background picture
  std::string icon;
  std::optional<glm::vec4> titleColor;
  std::string pageController;  ///< a button that turns this controller ...
  int page = 0;                ///< ... to this page when clicked
  std::optional<double> max, value;
  TitleType titleType = TitleType::ValueAndMax;
  std::string titleFormat;  ///< "{value}", "{max}" and "{percent}" are replaced
  std::optional<glm::vec4> barColor;
  std::vector<NodeDesc> children;
  std::vector<ControllerDesc> controllers;
  std::vector<TransitionDesc> transitions;
};

struct PackageDesc {
  std::string name;       ///< "Main"
  std::string assetPath;  ///< "UI/Main"
  std::map<std::string, NodeDesc> components;
};

}  // namespace engine::ui
