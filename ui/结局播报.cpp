/*
 * Connects four static handlers to the game's signals on creation; each picks a text key or a
 * pattern with its values and hands it to 横幅提示.
 */
#include "ui/结局播报.h"

#include <string>

#include "platform/ui/Translations.h"
#include "siege/SiegeSignals.h"
#include "ui/横幅提示.h"
#include "units/UnitSignals.h"

ENGINE_REGISTER(结局播报, engine::Component) {}

void 结局播报::onCreate() {
  战斗连接_ = UnitSignals::战斗结束.connect(&结局播报::战斗结束);
  占领连接_ = UnitSignals::兵营占领.connect(&结局播报::兵营占领);
  小关连接_ = SiegeSignals::新小关卡.connect(&结局播报::新小关卡);
  通关连接_ = SiegeSignals::场景通关.connect(&结局播报::场景通关);
}

void 结局播报::战斗结束(bool 胜利, int 剩余敌人) {
  if (胜利) {
    横幅提示::显示("战斗胜利");
  } else {
    横幅提示::显示("战斗失败，还剩{0}个敌人", {std::to_string(剩余敌人)});
  }
}

void 结局播报::兵营占领(武将 id) {
  // Leaves before the name lookup: NullType is no general, so the recruit pattern would have
  // nobody to put in {0}.
  if (id == 武将::NullType) {
    横幅提示::显示("敌方兵营已占领");
    return;
  }
  // The general's name in the player's language, as the recruitment cards show it.
  std::string name = engine::Translations::translate(std::string(engine::enumName(id)));
  横幅提示::显示("占领敌方兵营，可招募{0}", {name});
}

void 结局播报::新小关卡(int 序号) {
  横幅提示::显示("第{0}小关", {std::to_string(序号)});
}

void 结局播报::场景通关() {
  横幅提示::显示("本关完成");
}
