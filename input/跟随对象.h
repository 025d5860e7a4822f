#pragma once
// What a follower asks of the unit it follows, so the helpers here need nothing from the
// units that use them: a unit on horseback is followed higher.
class 跟随对象 {
 public:
  [[nodiscard]] virtual bool 骑乘中() const = 0;

 protected:
  跟随对象() = default;
  ~跟随对象() = default;
  跟随对象(const 跟随对象&) = default;
  跟随对象& operator=(const 跟随对象&) = default;
};
