#pragma once
// A weapon box in front of the forge: holds at most one weapon model, its first child.
#include "platform/reflect/FieldCodec.h"
#include "platform/reflect/Reflect.h"

class 武器盒 : public engine::Component {
  ENGINE_COMPONENT(武器盒)
 public:
  bool 存在武器 = false;  ///< a weapon lies on the box

  /// Lays a copy of the model on the box, replacing any weapon there; false (the box left
  /// as it was) when the model cannot be copied.
  bool 生成(const engine::AssetPath& 模型);
  /// Removes the weapon; nothing when the box holds none.
  void 拿走武器();
};
