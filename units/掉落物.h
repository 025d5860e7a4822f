#pragma once
// What a dying unit needs of the pickup it drops: to say how much it is worth. The gold and
// food pickups of the economy, built above units/, implement it, so the units never name
// them.
class 掉落物 {
 public:
  virtual ~掉落物() = default;
  /// Units of gold or food the pickup is worth.
  virtual void 设置数值(int 数值) = 0;
};
