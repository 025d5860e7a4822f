#pragma once
// A piece of ground that belongs to one or more land plots: it stays in the scene unseen
// (its mesh rendering off) until the first of its plots opens, and then stays visible.
#include <string>
#include <vector>

#include "platform/reflect/Reflect.h"

class 附属地块 : public engine::Component {
  ENGINE_COMPONENT(附属地块)
 public:
  std::vector<engine::Ref<engine::GameObject>> 关联地块列表;  ///< the plots it belongs to

  /// Every attached plot of the current scene, in order of creation. Emptied by the scene
  /// reset.
  [[nodiscard]] static const std::vector<engine::Ref<附属地块>>& 附属地块列表();

  /// A plot of that scene object name opened: shown when it is one of the linked plots.
  void 地块开启(const std::string& 地块名);
  [[nodiscard]] bool 可见() const { return 已显示_; }

  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void 设置渲染(bool on);

  bool 已显示_ = false;
};
