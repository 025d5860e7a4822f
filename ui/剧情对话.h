#pragma once
// The story dialog: a full-screen overlay shown from its scene's start. Its one button
// removes the dialog's scene object for good, so it does not come back in that scene; a
// scene that holds it shows it again each time it is loaded. Its screen is the UIPanel
// (mode Screen) on the same object.
#include <memory>

#include "platform/reflect/Reflect.h"

namespace engine::ui {
class GComponent;
}

class 剧情对话 : public engine::Component {
  ENGINE_COMPONENT(剧情对话)
 public:
  void onStart() override;

  [[nodiscard]] engine::ui::GComponent* mainView() const { return _mainView.get(); }

 private:
  std::shared_ptr<engine::ui::GComponent> _mainView;
};
