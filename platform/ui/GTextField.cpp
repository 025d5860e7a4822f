/*
 * Keeps the text untranslated and looks up its translation whenever it is shown, so newly
 * installed strings apply without setting it again.
 */
#include "platform/ui/GTextField.h"

#include "platform/ui/Translations.h"

namespace engine::ui {

GTextField::GTextField() : GObject(ObjectKind::Text) {}

void GTextField::setText(const std::string& text) {
  text_ = text;
  // A pattern left here would win over the new text in displayText.
  pattern_.clear();
  args_.clear();
}

void GTextField::setTextFormat(const std::string& pattern, const std::vector<std::string>& args) {
  text_ = Translations::fill(pattern, args);
  pattern_ = pattern;
  args_ = args;
}

std::string GTextField::displayText() const {
  if (!translate_) return text_;
  return pattern_.empty() ? Translations::translate(text_) : Translations::format(pattern_, args_);
}

}  // namespace engine::ui
