/*
 * Resends each clip event, under the same name, from the model's parent upward; without a parent
 * nothing is sent.
 */
#include "units/攻击触发传导.h"

ENGINE_REGISTER(攻击触发传导, engine::Component) {
  t.receiver("攻击触发", &攻击触发传导::攻击触发);
  t.receiver("死亡处理", &攻击触发传导::死亡处理);
  t.receiver("创建攻击特效", &攻击触发传导::创建攻击特效);
}

void 攻击触发传导::转发(const char* message) {
  if (engine::GameObject* unit = gameObject().parent()) unit->sendMessageUpwards(message);
}
