#pragma once
// Makes fresh UI trees from a package's description. The description was checked when the
// package was read; building only refuses a tree past its size and depth budgets.
#include <memory>
#include <string>

#include "platform/ui/UiDesc.h"

namespace engine::ui {

class GComponent;
class GObject;

class UiBuilder {
 public:
  explicit UiBuilder(const PackageDesc& package) : package_(package) {}
  /// A new tree of the component; null when the package has no component of that name, or
  /// (with an error logged) when the tree would be too big or too deep to build.
  [[nodiscard]] std::shared_ptr<GComponent> build(const std::string& component) const;

 private:
  [[nodiscard]] std::shared_ptr<GObject> node(const NodeDesc& n) const;
  [[nodiscard]] std::shared_ptr<GObject> copy(const NodeDesc& n) const;
  void fillComponent(GComponent& com, const NodeDesc& n) const;

  const PackageDesc& package_;
};

}  // namespace engine::ui
