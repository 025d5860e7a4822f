#pragma once
// The checks of a package that need all of it: copies of components that do not exist or
// copy themselves, and controllers and transitions naming children that are not there.
// Each fault is logged and the faulty reference dropped, so building never meets one.
#include "platform/ui/UiDesc.h"

namespace engine::ui {

class UiPackageCheck {
 public:
  static void run(PackageDesc& package);
};

}  // namespace engine::ui
