/*
 * Picks the string a text node shows, translating at each call, so newly installed strings take
 * effect without setText.
 */
#include "platform/ui/GTextField.h"

#include "platform/ui/Translations.h"

namespace engine::ui {

GTextField::GTextField() : GObject(ObjectKind::Text) {}

std::string GTextField::displayText() const {
  return translate_ ? Translations::translate(text_) : text_;
}

}  // namespace engine::ui
