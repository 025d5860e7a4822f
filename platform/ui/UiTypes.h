#pragma once
// The small vocabulary shared by the UI objects and the package data: node kinds and how a
// node keeps its place when its parent changes size.

namespace engine::ui {

enum class ObjectKind { Component, Text, Image, Graph, Button, ProgressBar };

/// Horizontal relation to the parent: keep the left margin, the offset from the centre,
/// the right margin, or both margins (stretch).
enum class AnchorX { Left, Center, Right, Stretch };
/// The same, vertically.
enum class AnchorY { Top, Middle, Bottom, Stretch };

struct Anchor {
  AnchorX x = AnchorX::Left;
  AnchorY y = AnchorY::Top;
};

/// What a progress bar writes into its child "title".
enum class TitleType { ValueAndMax, Value, Max, Percent, Format, None };

[[nodiscard]] constexpr const char* kindName(ObjectKind kind) {
  switch (kind) {
    case ObjectKind::Component:
      return "component";
    case ObjectKind::Text:
      return "text";
    case ObjectKind::Image:
      return "image";
    case ObjectKind::Graph:
      return "graph";
    case ObjectKind::Button:
      return "button";
    case ObjectKind::ProgressBar:
      return "progress";
  }
  return "component";
}

}  // namespace engine::ui
