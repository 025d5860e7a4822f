#pragma once
// A node of a UI tree: name, place and size in its parent, how it follows the parent's size,
// visibility, alpha, and the click and touch-down callbacks the game sets. Trees are owned
// by shared pointers from their root down; the game keeps the root and may keep plain
// pointers into the tree for as long as it keeps the root.
#include <functional>
#include <glm/glm.hpp>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/UiTransform.h"
#include "platform/ui/UiTypes.h"

namespace engine::ui {

class GComponent;
class GTextField;
class GImage;
class GGraph;
class GButton;
class GProgressBar;

class GObject : public std::enable_shared_from_this<GObject> {
 public:
  explicit GObject(ObjectKind kind);
  virtual ~GObject();
  GObject(const GObject&) = delete;
  GObject& operator=(const GObject&) = delete;

  [[nodiscard]] ObjectKind kind() const { return kind_; }
  [[nodiscard]] const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }

  // [SECTION] Place and size, in the parent's pixels (design pixels on the screen).
  [[nodiscard]] float x() const { return position_.x; }
  [[nodiscard]] float y() const { return position_.y; }
  [[nodiscard]] glm::vec2 position() const { return position_; }
  void setX(float x) { position_.x = x; }
  void setY(float y) { position_.y = y; }
  void setPosition(float x, float y) { position_ = {x, y}; }
  [[nodiscard]] float width() const { return size_.x; }
  [[nodiscard]] float height() const { return size_.y; }
  [[nodiscard]] glm::vec2 size() const { return size_; }
  /// Resizes; children follow by their anchors.
  void setSize(float width, float height);
  void setWidth(float width) { setSize(width, size_.y); }
  void setHeight(float height) { setSize(size_.x, height); }
  [[nodiscard]] Anchor anchor() const { return anchor_; }
  void setAnchor(Anchor anchor) { anchor_ = anchor; }

  // [SECTION] Looks
  [[nodiscard]] bool visible() const { return visible_; }
  void setVisible(bool visible) { visible_ = visible; }
  /// Visible itself and through every ancestor.
  [[nodiscard]] bool visibleInTree() const;
  [[nodiscard]] float alpha() const { return alpha_; }
  void setAlpha(float alpha);
  /// The text of a text field, the title of a button; empty (and ignored) on other kinds.
  [[nodiscard]] virtual std::string text() const { return {}; }
  virtual void setText(const std::string& /*text*/) {}
  /// A text with numbers or names in it: the pattern ("第{0}关解锁") is translated whole
  /// and filled each time it is shown, so it follows a change of language at once. text()
  /// reads the pattern filled, untranslated. Ignored where setText is.
  virtual void setTextFormat(const std::string& /*pattern*/,
                             const std::vector<std::string>& /*args*/) {}

  /// Display-only offset and scale (around the centre) that transitions drive; they move
  /// the drawing and the touch area but not the layout.
  [[nodiscard]] glm::vec2 offset() const { return offset_; }
  void setOffset(glm::vec2 offset) { offset_ = offset; }
  [[nodiscard]] glm::vec2 scale() const { return scale_; }
  void setScale(glm::vec2 scale) { scale_ = scale; }
  /// Part of the width drawn, from the left (a progress bar's fill); 1 draws it whole.
  [[nodiscard]] float fillAmount() const { return fill_; }
  void setFillAmount(float fill);
  /// Placement of this node's own space within its parent's.
  [[nodiscard]] UiTransform localIn(const UiTransform& parent) const {
    return parent.child(position_ + offset_, size_, scale_);
  }

  // [SECTION] Touch
  /// False takes the node and everything under it out of hit testing.
  [[nodiscard]] bool touchable() const { return touchable_; }
  void setTouchable(bool touchable) { touchable_ = touchable; }
  /// An opaque node swallows touches on its area (a pop-up's backdrop).
  [[nodiscard]] bool opaque() const { return opaque_; }
  void setOpaque(bool opaque) { opaque_ = opaque; }
  /// Whether a touch on the node stops at it: buttons, opaque nodes, nodes with a callback.
  [[nodiscard]] bool takesTouch() const;
  std::function<void()> onClick;
  std::function<void()> onTouchDown;
  /// Runs the touch-down callback, as a finger going down on the node does.
  void dispatchTouchDown();
  /// Runs the click callback, as a finger lifted on the node it went down on does.
  void dispatchClick();

  // [SECTION] Tree
  [[nodiscard]] GComponent* parent() const { return parent_; }
  /// The top of the tree the node is in (itself when it has no parent).
  [[nodiscard]] const GObject& treeRoot() const;
  /// Names from the tree's top down to this node, joined by "/", for messages.
  [[nodiscard]] std::string path() const;
  /// Follows a change of the parent's size by this node's anchors.
  void followParentResize(glm::vec2 delta);

  /// This node as the kind asked for; null when it is another kind.
  [[nodiscard]] GComponent* asCom();
  [[nodiscard]] GTextField* asText();
  [[nodiscard]] GImage* asImage();
  [[nodiscard]] GGraph* asGraph();
  [[nodiscard]] GButton* asButton();
  [[nodiscard]] GProgressBar* asProgressBar();
  [[nodiscard]] const GComponent* asCom() const;
  [[nodiscard]] const GTextField* asText() const;
  [[nodiscard]] const GImage* asImage() const;
  [[nodiscard]] const GGraph* asGraph() const;
  [[nodiscard]] const GButton* asButton() const;
  [[nodiscard]] const GProgressBar* asProgressBar() const;

 protected:
  /// Called after the size changed by delta.
  virtual void onResized(glm::vec2 /*delta*/) {}
  virtual void onClicked() {}

 private:
  friend class GComponent;
  void resizeTo(glm::vec2 next);

  ObjectKind kind_;
  std::string name_;
  glm::vec2 position_{0.0f};
  glm::vec2 size_{0.0f};
  Anchor anchor_;
  bool visible_ = true;
  bool touchable_ = true;
  bool opaque_ = false;
  float alpha_ = 1.0f;
  glm::vec2 offset_{0.0f};
  glm::vec2 scale_{1.0f};
  float fill_ = 1.0f;
  GComponent* parent_ = nullptr;
};

}  // namespace engine::ui
