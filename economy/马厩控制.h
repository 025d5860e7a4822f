#pragma once
// The stable's mount sale: once the stable is built the hero pays a gold price into its
// trigger; when it is paid a mount is ready for the hero (GameGlobal::已生成马) and the
// stable's bar and trigger are gone for the rest of the stage.
#include "platform/reflect/Reflect.h"

class 建筑;
class 资源进度条;
class 马厩触发器;

class 马厩控制 : public engine::Component {
  ENGINE_COMPONENT(马厩控制)
 public:
  int 当前值 = 0;                       ///< gold paid toward the mount, units
  int 最大值 = 0;                       ///< gold price of the mount, units
  engine::Ref<资源进度条> _资源进度条;  ///< the stable's bar
  engine::Ref<马厩触发器> _马厩触发器;  ///< the stable's trigger
  engine::Ref<建筑> _建筑;  ///< the stable, the parent's 建筑; looked up on first need

  /// The stable is built and its bar is shown and has had its first frame.
  [[nodiscard]] bool 出售中() const;

  void onUpdate() override;

 private:
  建筑* 所属建筑();
};
