#pragma once
// A gatherer's mind: it works the first field resource on its building's list that still
// holds something, a portion at a time with a pause between, until its load is full (it
// walks back and hands the load in) or the node is spent (it looks for the next one). It
// runs for the rest of the scene, idling once every node on the list is spent.
#include <cstdint>
#include <glm/glm.hpp>
#include <vector>

#include "economy/野外采集资源.h"
#include "platform/reflect/EnumNames.h"
#include "platform/reflect/Reflect.h"

class 士兵;
class 资源建筑;

class 资源建筑工人人工智能 : public engine::Component {
  ENGINE_COMPONENT(资源建筑工人人工智能)
 public:
  enum class 人工智能状态机 : int32_t {
    原地等待 = 0,
    查找可用野外采集资源点 = 1,
    去采集点 = 2,
    采集中 = 3,
    采集间隔 = 4,
    回去交货 = 5,
  };

  float 单次采集时间 = 1;           ///< seconds of gathering per portion
  float 间隔时间 = 1;               ///< seconds of pause after a portion
  int 每次采集的量 = 1;             ///< size of one portion, food units
  int 背包最大容量 = 1;             ///< most the gatherer carries, food units
  engine::Ref<资源建筑> _资源建筑;  ///< its building; set when it is made
  /// Its building's list of field resources, in working order; set when it is made.
  std::vector<engine::Ref<野外采集资源>> 野外采集资源负责列表;
  glm::vec3 初始位置{0.0f};  ///< where it was made
  int 背包当前量 = 0;        ///< food carried, units

  [[nodiscard]] 人工智能状态机 当前状态() const { return 当前状态_; }
  [[nodiscard]] 野外采集资源* 当前野外采集资源点() const { return 当前野外采集资源点_.get(); }

  void onStart() override;
  void onUpdate() override;

 private:
  void 查找步();
  void 去采集点步();
  void 采集中步();
  void 采集间隔步();
  void 回去交货步();
  void 采集一次();

  人工智能状态机 当前状态_ = 人工智能状态机::原地等待;
  engine::Ref<士兵> _士兵;
  float time = 0;  ///< seconds into the current gather or pause
  engine::Ref<野外采集资源> 当前野外采集资源点_;
};

ENGINE_ENUM_NAMES_OF(资源建筑工人人工智能::人工智能状态机, 原地等待, 查找可用野外采集资源点,
                     去采集点, 采集中, 采集间隔, 回去交货);
