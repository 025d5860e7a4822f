#pragma once
// The ending of the campaign: one screen with the time the player took and the generals he
// won, then back to the title, by his tap or on its own after a while. Its screen is the
// UIPanel (mode Screen) on the same object.
#include <memory>
#include <string>

#include "platform/reflect/Reflect.h"

namespace engine::ui {
class GComponent;
}

class 结局 : public engine::Component {
  ENGINE_COMPONENT(结局)
 public:
  static constexpr const char* 标题场景 = "Login";  ///< where the ending leads

  float 自动返回秒数 = 20;  ///< game seconds before the title comes back untouched

  void onStart() override;
  void onUpdate() override;
  void 返回标题();

  /// "12分05秒" in the chosen language, from whole seconds of play.
  [[nodiscard]] static std::string 用时文本(double seconds);
  /// The generals of the record, recruited ones first, as the cards name them.
  [[nodiscard]] static std::string 武将文本();

  [[nodiscard]] engine::ui::GComponent* mainView() const { return _mainView.get(); }

 private:
  std::shared_ptr<engine::ui::GComponent> _mainView;
  double 已显示秒数_ = 0;
  bool 已返回_ = false;
};
