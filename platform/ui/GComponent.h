#pragma once
// A node with children: a screen, a panel, a card. It owns its children, its controllers
// (numbered pages that show and hide children) and its transitions (named animations).
// Buttons and progress bars are components too, so their looks are children like any other.
#include <memory>
#include <string>
#include <string_view>
#include <unordered_set>
#include <vector>

#include "platform/ui/GObject.h"

namespace engine::ui {

class Controller;
class Transition;

class GComponent : public GObject {
 public:
  GComponent();
  ~GComponent() override;

  // [SECTION] Children, drawn in order (later ones on top).
  [[nodiscard]] const std::vector<std::shared_ptr<GObject>>& children() const { return children_; }
  [[nodiscard]] std::size_t numChildren() const { return children_.size(); }
  [[nodiscard]] GObject* getChildAt(std::size_t index) const;
  /// The first direct child of that name; null, and an error naming it logged once per
  /// component and name, when there is none.
  [[nodiscard]] GObject* getChild(std::string_view name) const;
  /// A descendant by child names joined with "/" ("弹窗/关闭1"), with getChild's errors.
  [[nodiscard]] GObject* getChildByPath(std::string_view path) const;
  /// The same look-ups without any error, for probing.
  [[nodiscard]] GObject* findChild(std::string_view name) const;
  [[nodiscard]] GObject* findChildByPath(std::string_view path) const;
  /// Adds on top, taking the child from any parent it had.
  virtual void addChild(std::shared_ptr<GObject> child);
  void addChildAt(std::shared_ptr<GObject> child, std::size_t index);
  virtual void removeChild(GObject* child);
  void removeChildren();

  // [SECTION] Controllers and transitions
  /// Null, and an error logged once, when the component has none of that name.
  [[nodiscard]] Controller* getController(std::string_view name) const;
  [[nodiscard]] Controller* findController(std::string_view name) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Controller>>& controllers() const {
    return controllers_;
  }
  [[nodiscard]] Transition* getTransition(std::string_view name) const;
  [[nodiscard]] const std::vector<std::unique_ptr<Transition>>& transitions() const {
    return transitions_;
  }
  Controller& addController(std::unique_ptr<Controller> controller);
  Transition& addTransition(std::unique_ptr<Transition> transition);

  /// Covers the whole screen and keeps covering it when the screen changes: the size and
  /// place of the screen root, stretched both ways.
  void makeFullScreen();

  /// "Package/Component" this tree was made from, for messages; empty for hand-made ones.
  [[nodiscard]] const std::string& resource() const { return resource_; }
  void setResource(std::string resource) { resource_ = std::move(resource); }

 protected:
  explicit GComponent(ObjectKind kind);
  void onResized(glm::vec2 delta) override;

 private:
  void reportMissing(const std::string& what, std::string_view name) const;
  void detach(GObject& child);

  std::vector<std::shared_ptr<GObject>> children_;
  std::vector<std::unique_ptr<Controller>> controllers_;
  std::vector<std::unique_ptr<Transition>> transitions_;
  std::string resource_;
  mutable std::unordered_set<std::string> reported_;
};

}  // namespace engine::ui
