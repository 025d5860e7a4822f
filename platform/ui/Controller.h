#pragma once
// A controller: numbered pages, one selected. Each page names the children it shows; a
// child named on any page is shown exactly on the pages that name it and hidden on the
// others. Children the controller never names keep their own visibility.
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace engine::ui {

class GComponent;

class Controller {
 public:
  /// pages[i] = paths (relative to the owner) of the children shown on page i;
  /// playOnEnter maps a page to a transition of the owner played when the page is entered.
  /// The first page selected is `selected`; nothing is shown or hidden until apply().
  Controller(GComponent& owner, std::string name, std::vector<std::vector<std::string>> pages,
             std::map<int, std::string> playOnEnter = {}, int selected = 0);

  [[nodiscard]] const std::string& name() const { return name_; }
  [[nodiscard]] int pageCount() const { return static_cast<int>(pages_.size()); }
  [[nodiscard]] int selectedIndex() const { return selected_; }
  /// Shows the page's children and hides the other controlled ones. A page outside
  /// 0..pageCount-1 is refused with an error and the current page stays.
  void setSelectedIndex(int page);
  /// Called after the page changed, with the new page.
  std::function<void(int)> onChanged;

  /// Applies the selected page's visibility without any event (after building the tree).
  void apply();

 private:
  GComponent& owner_;
  std::string name_;
  std::vector<std::vector<std::string>> pages_;
  std::vector<std::string> controlled_;
  std::map<int, std::string> playOnEnter_;
  int selected_ = 0;
};

}  // namespace engine::ui
