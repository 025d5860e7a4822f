#pragma once
// A fresh world and a bare screen for each UI test: no trees on the root, no packages, no
// translations, the design-size screen.
#include <memory>
#include <string>

#include "platform/ui/GComponent.h"
#include "tests/support/TestWorld.h"

class UiTest : public TestWorld {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes the package "UI/<name>" and makes a tree of one of its components.
  std::shared_ptr<engine::ui::GComponent> make(const std::string& packageJson,
                                               const std::string& component,
                                               const std::string& name = "T");
};
