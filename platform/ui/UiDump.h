#pragma once
// The screen UI as JSON, for the state dump of `sanguo sim` and for tests:
//   [{"name": "UI_Game", "kind": "component", "visible": true,
//     "controllers": {"c4": 0}, "children": [{"name": "金票数量文本", "kind": "text",
//     "visible": true, "text": "12"}, {"name": "bar", "kind": "progress", "value": 7,
//     "max": 20, "title": "7/20", ...}]}]
// "alpha" is written when below 1, "playing" lists the transitions running.
#include <nlohmann/json.hpp>

namespace engine::ui {

class GObject;

/// Every child tree of the screen root, in drawing order.
[[nodiscard]] nlohmann::ordered_json dumpUi();
/// One node and everything under it.
[[nodiscard]] nlohmann::ordered_json dumpUiTree(const GObject& node);

}  // namespace engine::ui
