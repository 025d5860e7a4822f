#pragma once
// The demolition spot of a building at its top level. Stepping in opens the demolition
// dialog, but only once the hero has stepped off it since it was last shown or paid out:
// a spot that appears under him, or the refund dropping at his feet, must not throw the
// dialog in his face. On demolition it drops all the gold paid into the building as one
// gold pickup and keeps a fresh, empty one ready for the next time.
#include "platform/reflect/Reflect.h"

class 建筑;
class 金钱;

class 拆除触发器 : public engine::Component {
  ENGINE_COMPONENT(拆除触发器)
 public:
  engine::Ref<建筑> _建筑;  ///< the building it demolishes
  /// The refund pickup, kept inactive until a refund; not under this object, which the
  /// building hides right after the refund.
  engine::Ref<金钱> _金钱;
  /// The gold pickup template the next refund pickup is made from: the engine copies
  /// templates, not live objects.
  engine::AssetPath 金钱模板{"Prefab/野外/金钱"};

  /// The building was torn down: drops `金币` (gold) as the refund pickup (receiver "拆除").
  void 拆除(int 金币);
  [[nodiscard]] bool 可用() const { return 可用_; }

  void onTriggerEnter(engine::Collider& other) override;
  void onTriggerLeave(engine::Collider& other) override;

 private:
  bool 可用_ = false;  ///< armed: an entry opens the dialog
};
