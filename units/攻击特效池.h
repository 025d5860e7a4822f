#pragma once
// The flashes of a swing, kept for the next swing instead of made and destroyed: a battle
// shows hundreds a second, and a copy from the template is a whole object tree built and
// torn down each time. A copy lives under its unit's effect node for its template's timed
// life (the template's TimeObj1), then goes inactive and waits there to be shown again.
// A unit makes its copies when it starts, so that its first swing in a battle builds
// nothing either.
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

/// Makes hidden copies under the node until there are as many as can show at once when
/// the unit swings every 间隔 seconds (one, for any cadence slower than a flash's life).
/// A template without a timed removal is not kept, so nothing is made for it.
void 备好(engine::GameObject& node, const std::string& templatePath, float 间隔);

}  // namespace 攻击特效池
