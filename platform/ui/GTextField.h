#pragma once
// A line of text in a box: font size, colour, alignment. What is shown is the text
// translated through the installed strings, unless the field is marked not to translate.
#include <string>
#include <vector>

#include "platform/ui/GObject.h"
#include "platform/ui/UiDrawList.h"

namespace engine::ui {

class GTextField : public GObject {
 public:
  GTextField();

  /// The text as set (untranslated).
  [[nodiscard]] std::string text() const override { return text_; }
  void setText(const std::string& text) override;
  void setTextFormat(const std::string& pattern, const std::vector<std::string>& args) override;
  /// What the player sees: the translation when this field translates and one is installed.
  [[nodiscard]] std::string displayText() const;
  [[nodiscard]] bool translated() const { return translate_; }
  void setTranslated(bool translate) { translate_ = translate; }

  [[nodiscard]] float fontSize() const { return fontSize_; }
  void setFontSize(float size) { fontSize_ = size; }
  [[nodiscard]] glm::vec4 color() const { return color_; }
  void setColor(glm::vec4 color) { color_ = color; }
  [[nodiscard]] TextAlign align() const { return align_; }
  void setAlign(TextAlign align) { align_ = align; }

 private:
  std::string text_;
  std::string pattern_;  ///< set by setTextFormat: what is translated when shown
  std::vector<std::string> args_;
  float fontSize_ = 28.0f;  ///< design pixels
  glm::vec4 color_{1.0f};
  TextAlign align_ = TextAlign::Left;
  bool translate_ = true;
};

}  // namespace engine::ui
