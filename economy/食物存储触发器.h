#pragma once
// The food trigger of a producer (a barracks, the forge): the hero pays food into a store
// up to its cap, one unit per drain call, with no sound and no completion; the store just
// stops filling. Its producer takes food out as it makes things and shows the store on its
// bar, which the trigger keeps in line as food comes in.
#include "economy/支付触发器.h"

class 资源进度条;

class 食物存储触发器 : public 支付触发器 {
  ENGINE_COMPONENT(食物存储触发器)
 public:
  int 食物 = 0;    ///< food in store, units
  int 最大值 = 0;  ///< the store's capacity, units; set from the producer's cap

  void 吸取资源() override;
  /// Takes food out of the store for one product and shows what is left on the bar.
  void 取出(int 数量);

 protected:
  /// The producer's store bar; null while it has none.
  [[nodiscard]] virtual 资源进度条* 存储进度条() const = 0;

 private:
  void 显示存量();
};
