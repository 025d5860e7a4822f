/*
 * Clears the remembered barracks and trigger on a scene reset or a new game, and exports both
 * references by name, through connections made at static initialization and held until exit.
 */
#include "economy/当前建筑.h"

#include "core/GameGlobal.h"
#include "economy/建筑.h"
#include "economy/建筑触发器.h"
#include "platform/reflect/FieldCodec.h"

namespace {
void 清除() {
  当前建筑::当前兵营.reset();
  当前建筑::当前建筑触发器.reset();
}

const engine::ScopedConnection 场景重置 = GameGlobal::清空注册表.connect(清除);
const engine::ScopedConnection 新一局 = GameGlobal::新一局.connect(清除);
const engine::ScopedConnection 导出 =
    GameGlobal::导出上层字段.connect([](nlohmann::ordered_json& j) {
      j["当前兵营"] = engine::FieldCodec<engine::Ref<建筑>>::dump(当前建筑::当前兵营);
      j["当前建筑触发器"] =
          engine::FieldCodec<engine::Ref<建筑触发器>>::dump(当前建筑::当前建筑触发器);
    });
}  // namespace
