#include "ui/奖励发放.h"

#include <string>

#include "core/GameGlobal.h"
#include "core/GameInit.h"
#include "platform/log/Log.h"
#include "platform/reflect/EnumNames.h"
#include "platform/render/Camera.h"
#include "siege/场景控制.h"
#include "siege/空投.h"
#include "units/士兵.h"

void 奖励发放::上马(士兵* hero) {
  if (hero) hero->上下马(true);
}

int 奖励发放::坐骑视频(士兵* hero) {
  PlayerData& record = GameGlobal::当前角色;
  record.坐骑视频观看次数 -= 1;
  上马(hero);
  if (record.坐骑视频观看次数 <= 0) record.拥有永久坐骑 = true;
  GameGlobal::Save();
  return record.坐骑视频观看次数;
}

void 奖励发放::武装(士兵* hero) {
  if (hero) hero->武装触发(true);
}

void 奖励发放::提速(士兵* hero) {
  if (hero) hero->提速();
}

void 奖励发放::呼叫空投() {
  if (场景控制* drop = 场景控制::Ptr.get()) drop->空投开始();
}

void 奖励发放::投石车() {
  GameGlobal::投石车已启动 = true;
  if (GameInit* init = GameInit::Ptr.get()) {
    if (auto* cam = init->aimCamera.get()) cam->gameObject().setActive(true);
    if (auto* area = init->aimArea.get()) area->setActive(true);
  }
}

void 奖励发放::招募(武将 id) {
  GameGlobal::当前角色.已解锁武将列表.push_back(id);
  GameGlobal::Save();
  const char* name = engine::enumName(id);
  engine::Log::info(std::string("当前武将:::::") + (name ? name : ""));
}

void 奖励发放::补给(空投* crate, int 金额) {
  if (crate) crate->设置金钱数量(金额);
}
