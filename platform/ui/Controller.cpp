/*
 * Turns a selected page number into the visibility of the owner's descendants. The constructor
 * gathers the names used on the pages into one list, and apply() walks that list, showing a child
 * if the selected page names it and hiding it otherwise. On a page change, visibility is settled
 * first, then the page's transition plays, then the callback runs.
 */
#include "platform/ui/Controller.h"

#include <algorithm>

#include "platform/log/Log.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/Transition.h"

namespace engine::ui {

Controller::Controller(GComponent& owner, std::string name,
                       std::vector<std::vector<std::string>> pages,
                       std::map<int, std::string> playOnEnter, int selected)
    : owner_(owner),
      name_(std::move(name)),
      pages_(std::move(pages)),
      playOnEnter_(std::move(playOnEnter)),
      selected_(selected) {
  // Pages {a, b} and {b, c} give a, b, c: duplicates are dropped, so apply() sets each child once.
  for (auto& page : pages_) {
    for (auto& child : page) {
      if (std::find(controlled_.begin(), controlled_.end(), child) == controlled_.end()) {
        controlled_.push_back(child);
      }
    }
  }
}

void Controller::setSelectedIndex(int page) {
  if (page < 0 || page >= pageCount()) {
    Log::error("UI: controller \"" + name_ + "\" of " + owner_.path() + " has no page " +
               std::to_string(page) + " (pages 0 to " + std::to_string(pageCount() - 1) + ")");
    return;
  }
  bool changed = page != selected_;
  selected_ = page;
  // Runs even when the page is already selected, which restores visibility changed elsewhere, but
  // without transition or callback.
  apply();
  if (!changed) return;
  if (auto it = playOnEnter_.find(page); it != playOnEnter_.end()) {
    if (Transition* t = owner_.getTransition(it->second)) t->play();
  }
  if (auto fn = onChanged) fn(page);
}

void Controller::apply() {
  if (selected_ < 0 || selected_ >= pageCount()) return;
  const auto& shown = pages_[static_cast<std::size_t>(selected_)];
  for (const auto& child : controlled_) {
    // A child missing from the tree was reported when the package was read.
    if (GObject* o = owner_.findChildByPath(child)) {
      o->setVisible(std::find(shown.begin(), shown.end(), child) != shown.end());
    }
  }
}

}  // namespace engine::ui
