#pragma once
// What a barracks' soldier production (造兵控制) and the armoury's weapon forge (造武器控制)
// share: a food store, filled through a food trigger and shown on a bar, that follows its
// building. While the building is unbuilt (level 0) the bar and trigger are hidden, once
// their first frame has passed; once built, the store hands its cap to the trigger and both
// show. Each producer keeps its own timer and what it makes.
class 建筑;
class 资源进度条;
class 食物存储触发器;

class 食物生产 {
 public:
  /// What this frame's step did to the store.
  enum class 步骤 {
    未建,    ///< the building is unbuilt: nothing to produce
    刚隐藏,  ///< unbuilt, and the store was set and hidden this frame
    刚设置,  ///< built, and the store took its cap this frame
    已建,    ///< built: production may run
  };

  /// One frame of the store beside `building`. The bar and trigger may be missing.
  步骤 跟随建筑(const 建筑& building, 资源进度条* bar, 食物存储触发器* trigger, int 存储上限);

 private:
  /// Hands the cap to the trigger and puts the bar in line with the store.
  void 设置(资源进度条& bar, 食物存储触发器* trigger, int 存储上限);

  bool 已设置_ = false;  ///< the cap has been handed to the trigger
};
