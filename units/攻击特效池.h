#pragma once
// The flashes of a swing, kept for the next swing instead of made and destroyed: a battle
// shows hundreds a second, and a copy from the template is a whole object tree built and
// torn down each time. A copy lives under its unit's effect node for its template's timed
// life (the template's TimeObj1), then goes inactive and waits there to be shown again.
#include <string>

#include "platform/reflect/Reflect.h"

/// On a kept copy: hides it 寿命 seconds after each showing, in place of the template's
/// timed removal.
class 回收特效 : public engine::Component {
  ENGINE_COMPONENT(回收特效)
 public:
  float 寿命 = 1;    ///< seconds shown, the template's 销毁时间
  std::string 模板;  ///< the template the copy was made from

  /// Starts the copy's shown time; it counts from the next frame on, as the removal's did.
  void 显示();

 private:
  void 收起();
};

namespace 攻击特效池 {

/// A copy of the effect template under the node at its local origin, shown anew: a
/// hidden one of the same template when the node has one, else a new copy. Null when the
/// template cannot be made.
engine::GameObject* 显示(engine::GameObject& node, const std::string& templatePath);

}  // namespace 攻击特效池
