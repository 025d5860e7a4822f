#pragma once
// A progress bar: a component whose child "bar" is drawn filled from the left by
// value / max and whose child "title" shows the value as its title type says. Maximum and
// value are doubles; what the title shows is rounded to whole numbers.
#include <string>

#include "platform/ui/GComponent.h"

namespace engine::ui {

class GProgressBar : public GComponent {
 public:
  GProgressBar();

  [[nodiscard]] double max() const { return max_; }
  void setMax(double max);
  [[nodiscard]] double value() const { return value_; }
  void setValue(double value);
  /// value / max clamped to 0..1; 0 when max is not above 0.
  [[nodiscard]] double percent() const;

  [[nodiscard]] TitleType titleType() const { return titleType_; }
  void setTitleType(TitleType type);
  /// For TitleType::Format: "{value}", "{max}" and "{percent}" are replaced.
  void setTitleFormat(std::string format);
  /// What the title shows now ("7/20", "35%").
  [[nodiscard]] std::string titleText() const;

  /// Puts the fill and the title in line with the values (after the children change).
  void update();

 private:
  double max_ = 100;
  double value_ = 0;
  TitleType titleType_ = TitleType::ValueAndMax;
  std::string titleFormat_;
};

}  // namespace engine::ui
