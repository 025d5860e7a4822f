/*
 * Turns a maximum and a value into the fill of the child "bar" and the text of the child "title".
 * The setters store their field and then call update(), which takes the fill from percent() and
 * the text from titleText(), so both children follow the same state.
 */
#include "platform/ui/GProgressBar.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/GTextField.h"

namespace engine::ui {
namespace {
std::string whole(double v) {
  return std::to_string(std::llround(v));
}

void replaceAll(std::string& s, const std::string& from, const std::string& to) {
  // The search resumes after the inserted text, so a replacement is not scanned again; from must
  // not be empty, or the loop would not end.
  for (auto pos = s.find(from); pos != std::string::npos; pos = s.find(from, pos + to.size())) {
    s.replace(pos, from.size(), to);
  }
}
}  // namespace

GProgressBar::GProgressBar() : GComponent(ObjectKind::ProgressBar) {}

void GProgressBar::setMax(double max) {
  max_ = max;
  update();
}

void GProgressBar::setValue(double value) {
  value_ = value;
  update();
}

double GProgressBar::percent() const {
  // The negated test also turns away a NaN maximum. 7 of 20 gives 0.35, and 30 of 20 is held at 1.
  if (!(max_ > 0)) return 0;
  return std::clamp(value_ / max_, 0.0, 1.0);
}

void GProgressBar::setTitleType(TitleType type) {
  titleType_ = type;
  update();
}

void GProgressBar::setTitleFormat(std::string format) {
  titleFormat_ = std::move(format);
  titleType_ = TitleType::Format;
  update();
}

std::string GProgressBar::titleText() const {
  switch (titleType_) {
    case TitleType::ValueAndMax:
      // Not clamped, unlike the percentage: 30 of 20 reads "30/20" beside a full bar.
      return whole(value_) + "/" + whole(max_);
    case TitleType::Value:
      return whole(value_);
    case TitleType::Max:
      return whole(max_);
    case TitleType::Percent:
      return whole(percent() * 100) + "%";
    case TitleType::Format: {
      std::string s = titleFormat_;
      replaceAll(s, "{value}", whole(value_));
      replaceAll(s, "{max}", whole(max_));
      replaceAll(s, "{percent}", whole(percent() * 100));
      return s;
    }
    case TitleType::None:
      return {};
  }
  return {};
}

void GProgressBar::update() {
  if (GObject* bar = findChild("bar")) bar->setFillAmount(static_cast<float>(percent()));
  // The title child keeps whatever text it had.
  if (titleType_ == TitleType::None) return;
  if (GObject* title = findChild("title")) title->setText(titleText());
}

}  // namespace engine::ui
