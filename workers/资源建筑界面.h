#pragma once
// The panel over a resource building: the food in store beside the storage cap, and the
// gatherers made beside how many it may make, each a plain number. The building writes the
// four numbers; the panel shows them every frame.
#include <memory>

#include "platform/reflect/Reflect.h"

namespace engine::ui {
class GComponent;
class GObject;
}  // namespace engine::ui

class 资源建筑界面 : public engine::Component {
  ENGINE_COMPONENT(资源建筑界面)
 public:
  int 当前食物 = 0;  ///< food in store, units
  int 最大食物 = 0;  ///< storage cap, units; set at capture
  int 当前工人 = 0;  ///< gatherers made
  int 最大工人 = 0;  ///< gatherer cap; set at capture

  void onStart() override;
  void onUpdate() override;

 private:
  std::shared_ptr<engine::ui::GComponent> _mainView;  ///< the UI panel's root on this object
  engine::ui::GObject* 食物当前文本 = nullptr;
  engine::ui::GObject* 食物最大文本 = nullptr;
  engine::ui::GObject* 工人当前文本 = nullptr;
  engine::ui::GObject* 工人最大文本 = nullptr;
};
