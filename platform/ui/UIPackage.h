#pragma once
// UI packages: data files of named components (screens, panels, cards) from which fresh UI
// trees are made. A package is the JSON asset "UI/<Name>" (assets/UI/<Name>.json):
//
//   {"components": {"UI_Game": NODE, "武将卡": NODE, ...}}
//
// NODE is an object; every key is optional:
//   "kind"        "component" (the default; "group" is the same), "text", "image", "graph"
//                 (a filled rectangle), "button", "progress". A component's root is a
//                 component, button or progress.
//   "use"         the name of another component of the package: this node is a fresh copy
//                 of it; name, pos, size, anchor, visible, alpha, touchable, text/title,
//                 max and value here override the copy's, and children here are added.
//   "name"        what the game finds the node by (getChild); a root defaults to its key.
//   "pos", "size" [x, y] and [w, h] in the parent's pixels, y down, from the parent's top
//                 left. Sizes default to text 200 x 1.5 font size, image and graph 100 x
//                 100, button 160 x 64, progress 200 x 24, component 0 x 0.
//   "anchor"      how the node follows its parent's size: [h, v] with h one of "left",
//                 "center", "right", "stretch" and v one of "top", "middle", "bottom",
//                 "stretch" (kept margin, kept offset from the centre, kept far margin,
//                 both margins kept); "stretch" and "center" set both. Default top left.
//   "visible", "alpha" (0..1), "touchable" (false takes the subtree out of touches),
//   "opaque"      (true: the node swallows touches on its area, like a pop-up backdrop).
//   "color"       "#RRGGBB", "#RRGGBBAA" or [r, g, b, a] in 0..1: a graph's fill, an image's
//                 tint, a text's colour; on a component, button or progress a background
//                 child "bg" of that colour ("image" gives a picture "bg" instead).
//   "radius"      corner radius of a graph, a background or a bar.
//   "text"        a text's text; "fontSize" (design pixels, 28), "align" ("left", "center",
//                 "right"), "translate" (true: shown through the installed translations).
//   "image"       an image's asset path.
//   "title", "icon", "titleColor"   a button's title (a centred child "title" unless the
//                 node has its own), its icon (a child "icon"), the title's colour.
//   "setPage"     [controller, page]: a button's click turns that controller of the
//                 nearest enclosing component that has it to the page.
//   "max", "value" a progress bar's doubles (100 and 0). Its child "bar" (a graph of
//                 "barColor" over the whole bar unless the node has its own "bar") is drawn
//                 filled from the left by value / max.
//   "titleType"   what the progress bar's child "title" shows: "valueAndMax" ("7/20", the
//                 default), "value", "max", "percent" ("35%") or "none" (no title);
//   "titleFormat" instead, a text where "{value}", "{max}" and "{percent}" are replaced.
//   "children"    [NODE, ...], drawn in order, later ones on top.
//   "controllers" [{"name": "c4", "pages": [[], ["开战按钮"]], "selected": 0,
//                   "play": {"1": "出现"}}]: numbered pages, each listing the child paths it
//                 shows; a child listed on any page is hidden on the pages that omit it.
//                 "play" plays a transition of the component when a page is entered.
//   "transitions" [{"name": "文字动效", "ignoreTimeScale": true, "autoPlay": false,
//                   "items": [{"target": "文字动效文本", "keys": [
//                     {"t": 0, "y": 0, "alpha": 1, "visible": true},
//                     {"t": 1.2, "y": -80, "alpha": 0, "scale": 1.2, "ease": "outQuad"}]}]}]
//                 Keys give a child's (or, with target "", the component's own) display
//                 offset x, y from its place, scale (a number or [sx, sy], around its
//                 centre), alpha and visibility at times in seconds. A value holds its
//                 first key's value before that key and its last key's after; between
//                 keys it is interpolated with the later key's ease ("linear", the default,
//                 "outQuad", "inQuad", "inOutQuad", "outBack", "outBounce"). autoPlay
//                 loops from the moment the tree is made.
//
// Faults (a key of the wrong type, an unknown kind, a child named by a controller that is
// not there) are logged naming the package and the node; the faulty part is left out and
// the rest of the package works.
#include <memory>
#include <string>
#include <string_view>

namespace engine::ui {

class GComponent;

class UIPackage {
 public:
  /// Reads the package at an asset path ("UI/Main") and keeps it by its name ("Main"),
  /// replacing an earlier one of that name; false (with an error) when it cannot be read.
  static bool add(std::string_view assetPath);
  [[nodiscard]] static bool has(std::string_view packageName);
  /// A fresh tree of the package's component; the package "UI/<package>" is added first if
  /// it is not yet. Null (with an error) when either does not exist.
  [[nodiscard]] static std::shared_ptr<GComponent> createObject(std::string_view package,
                                                                std::string_view component);
  /// Forgets every package (tests, asset roots changed).
  static void removeAll();
};

}  // namespace engine::ui
