#pragma once
// The demolition dialog: a full-screen panel asking whether to tear down the building the
// hero stands at (当前建筑::当前兵营). Its controller "c1" shows which kind of building
// it is; "确认按钮" demolishes and closes, "取消按钮" and "关闭按钮" only close. The dialog's
// object is a copy of the template "Prefab/UI/拆除建筑界面", with the screen panel beside
// this component.
#include <memory>

#include "platform/reflect/Reflect.h"

namespace engine::ui {
class Controller;
class GComponent;
}  // namespace engine::ui

class 拆除建筑界面 : public engine::Component {
  ENGINE_COMPONENT(拆除建筑界面)
 public:
  /// The open dialog; set on creation.
  static inline engine::Ref<拆除建筑界面> Ptr;

  /// Destroys the dialog's object.
  void 关闭界面();
  /// Demolishes the recorded building, if any, then closes.
  void 确认();

  void onCreate() override;
  void onStart() override;

  [[nodiscard]] engine::ui::GComponent* mainView() const { return _mainView.get(); }
  [[nodiscard]] engine::ui::Controller* 页面() const { return c1; }

 private:
  std::shared_ptr<engine::ui::GComponent> _mainView;
  engine::ui::Controller* c1 = nullptr;  ///< the building's kind; pointer into _mainView
};
