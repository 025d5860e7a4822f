#pragma once
// A button: a component whose child "title" shows its title and child "icon" its icon. It
// takes touches on its whole box; while a finger holds it down it draws darker. It may turn
// a controller of an enclosing component to a page when clicked (a pop-up's close button).
#include <string>

#include "platform/ui/GComponent.h"

namespace engine::ui {

class GTextField;

class GButton : public GComponent {
 public:
  GButton();

  [[nodiscard]] std::string title() const;
  /// Sets the child "title", making a centred one over the whole button if there is none.
  void setTitle(const std::string& title);
  [[nodiscard]] std::string text() const override { return title(); }
  void setText(const std::string& text) override { setTitle(text); }
  void setTextFormat(const std::string& pattern, const std::vector<std::string>& args) override;
  [[nodiscard]] std::string icon() const;
  void setIcon(const std::string& assetPath);

  [[nodiscard]] bool pressed() const { return pressed_; }
  void setPressed(bool pressed) { pressed_ = pressed; }

  /// On click, the nearest enclosing component's controller of that name goes to page.
  void setPageOnClick(std::string controller, int page);

 protected:
  void onClicked() override;

 private:
  GTextField* titleField() const;
  /// The child "title", made as a centred one over the whole button if there is none.
  GTextField& madeTitleField();

  bool pressed_ = false;
  std::string pageController_;
  int page_ = 0;
};

}  // namespace engine::ui
