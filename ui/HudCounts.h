#pragma once
// A stand-in for the HUD until the full one comes: takes the sound-effect source as the HUD
// does, puts the HUD screen "UI_Game" on the screen root and shows the hero's carried gold
// and food in it every frame. The hero is the object tagged "Player".
#include <memory>

#include "platform/reflect/Reflect.h"
#include "units/士兵.h"

namespace engine::ui {
class GComponent;
class GObject;
}  // namespace engine::ui

class HudCounts : public engine::Component {
  ENGINE_COMPONENT(HudCounts)
 public:
  [[nodiscard]] engine::ui::GComponent* view() const { return _mainView.get(); }

  void onStart() override;
  void onUpdate() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  士兵* 主角士兵();

  std::shared_ptr<engine::ui::GComponent> _mainView;
  engine::ui::GObject* 金币文本 = nullptr;
  engine::ui::GObject* 食物文本 = nullptr;
  engine::Ref<士兵> _士兵;
};
