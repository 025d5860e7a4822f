#pragma once
// A tree, rock or field that the hero harvests by walking into it and that gatherer workers
// wear down. On harvest it turns to its spent look, scatters its drops as pickups along
// short curved paths, and then is removed, grows back, or stays spent, as the scene says.
// Its box trigger's enabled flag is whether it can be harvested now.
#include <glm/glm.hpp>

#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"

namespace engine {
class BoxCollider;
}

class 野外采集资源 : public engine::Component {
  ENGINE_COMPONENT(野外采集资源)
 public:
  enum class 掉落类型 : int { NullType = 0, 按数值掉 = 1, 只掉一个 = 2 };

  engine::Ref<engine::GameObject> 原始模型;        ///< the standing look; optional
  engine::Ref<engine::GameObject> 采集后显示模型;  ///< the spent look; optional
  掉落类型 _掉落类型 = 掉落类型::NullType;
  int 采集数值 = 0;            ///< what the node yields; workers lower it
  engine::AssetPath 掉落资源;  ///< the pickup copied for each drop; optional
  bool 是否采集后销毁 = false;
  float 延迟销毁时间 = 0;  ///< seconds from harvest to removal
  bool 是否采可再生 = false;
  float 延迟再生时间 = 0;                        ///< seconds from harvest to regrowth
  engine::Ref<engine::GameObject> 工人采集点;    ///< where gatherer workers stand
  float Y偏移量 = 0;                             ///< world units added to each landing height
  engine::Ref<engine::GameObject> 远程采集节点;  ///< carries the proximity display; optional
  engine::Ref<engine::GameObject> 小地图节点;    ///< the minimap marker; optional

  /// After workers lowered 采集数值: a node at 0 or less turns spent, with no drops.
  void 刷新数据();
  /// The harvest: the aftermath, then the drops.
  void 采集();
  /// Where the next drop lands: 1 to 3 units off on x and on z, at the node's height.
  /// Draws four numbers from the game's random source.
  [[nodiscard]] glm::vec3 随机位置() const;

  void onCreate() override;
  void onTriggerEnter(engine::Collider& other) override;

 private:
  void 采集后处理();
  void 掉落处理();
  void 掉落一个(int 数量);
  void 设置外观(bool 站立);
  void 销毁();
  void 资源再生();
  [[nodiscard]] engine::BoxCollider* 触发器() const;
};

ENGINE_ENUM_NAMES_OF(野外采集资源::掉落类型, NullType, 按数值掉, 只掉一个);
