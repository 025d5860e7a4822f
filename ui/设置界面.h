#pragma once
// The settings panel: music on or off, sounds on or off, and the language, Chinese or
// English. A small gear ("设置按钮") on the HUD and on the title screen opens it; its object is
// a copy of the template "Prefab/UI/设置界面" with the screen panel (package "Settings")
// beside this component. A choice takes effect at once (the language too: every shown text
// follows on the next frame) and is stored under "Settings" (core/游戏设置.h).
#include <memory>
#include <string>

#include "platform/reflect/Reflect.h"

namespace engine::ui {
class Controller;
class GComponent;
}  // namespace engine::ui

class 设置界面 : public engine::Component {
  ENGINE_COMPONENT(设置界面)
 public:
  static constexpr const char* 模板 = "Prefab/UI/设置界面";

  /// The open panel, if any.
  static inline engine::Ref<设置界面> Ptr;

  /// Makes the child "设置按钮" of a screen open the panel; a screen without one has none.
  static void 绑定设置按钮(engine::ui::GComponent& view);
  /// Opens the panel, unless it is open already.
  static void 打开();

  void 关闭();
  void 切换音乐();
  void 切换音效();
  void 选择语言(const std::string& code);

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

  [[nodiscard]] engine::ui::GComponent* mainView() const { return _mainView.get(); }

 private:
  /// Shows the switches and the language as the settings hold them.
  void 刷新();

  std::shared_ptr<engine::ui::GComponent> _mainView;
  engine::ui::Controller* 音乐页 = nullptr;  ///< pointers into _mainView
  engine::ui::Controller* 音效页 = nullptr;
  engine::ui::Controller* 语言页 = nullptr;
};
