#include "platform/ui/UiPackageCheck.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "platform/log/Log.h"

namespace engine::ui {
namespace {

struct Checker {
  PackageDesc& package;
  mutable std::set<std::string> noLoop;  ///< components whose copies lead to no loop

  void error(const std::string& where, const std::string& message) const {
    Log::error("UI package " + package.assetPath + ": " + where + ": " + message);
  }

  // The node a copy stands for: the copied component's root (one level; deeper copies are
  // checked on their own component).
  const NodeDesc& resolved(const NodeDesc& n) const {
    if (n.use.empty()) return n;
    auto it = package.components.find(n.use);
    return it == package.components.end() ? n : it->second;
  }

  bool hasPath(const NodeDesc& from, std::string_view path) const {
    const NodeDesc* at = &resolved(from);
    while (true) {
      auto slash = path.find('/');
      std::string_view name = path.substr(0, slash);
      auto it = std::find_if(at->children.begin(), at->children.end(),
                             [&](const NodeDesc& c) { return c.name == name; });
      if (it == at->children.end()) return false;
      if (slash == std::string_view::npos) return true;
      at = &resolved(*it);
      path = path.substr(slash + 1);
    }
  }

  // Whether copying `name` leads back to a component already being copied.
  // A component once found to lead to no loop leads to none from any chain (a chain member
  // it reached would close a loop through it), so each is walked once: copies of copies
  // a few levels deep would otherwise be walked exponentially often.
  bool copiesItself(const std::string& name, std::set<std::string>& chain) const {
    if (noLoop.count(name)) return false;
    if (!chain.insert(name).second) return true;
    auto it = package.components.find(name);
    bool loop = it != package.components.end() && usesInChain(it->second, chain);
    chain.erase(name);
    if (!loop) noLoop.insert(name);
    return loop;
  }
  bool usesInChain(const NodeDesc& n, std::set<std::string>& chain) const {
    if (!n.use.empty() && copiesItself(n.use, chain)) return true;
    return std::any_of(n.children.begin(), n.children.end(),
                       [&](const NodeDesc& c) { return usesInChain(c, chain); });
  }

  void checkUses(NodeDesc& n, const std::string& where, const std::string& component) {
    auto& kids = n.children;
    for (auto it = kids.begin(); it != kids.end();) {
      std::string at = where + "/" + it->name;
      std::set<std::string> chain{component};
      if (!it->use.empty() && !package.components.count(it->use)) {
        error(at, "copies \"" + it->use + "\", which the package does not have");
        it = kids.erase(it);
      } else if (!it->use.empty() && copiesItself(it->use, chain)) {
        error(at, "copies \"" + it->use + "\", which leads back to a copy of itself");
        it = kids.erase(it);
      } else {
        checkUses(*it, at, component);
        ++it;
      }
    }
  }

  void checkNames(NodeDesc& n, const std::string& where) {
    for (auto& c : n.controllers) {
      for (auto& page : c.pages) {
        auto missing = [&](const std::string& p) {
          if (hasPath(n, p)) return false;
          error(where, "controller \"" + c.name + "\" names \"" + p + "\", which is not a child");
          return true;
        };
        page.erase(std::remove_if(page.begin(), page.end(), missing), page.end());
      }
    }
    for (auto& t : n.transitions) {
      for (auto& item : t.items) {
        if (!item.target.empty() && !hasPath(n, item.target)) {
          error(where, "transition \"" + t.name + "\" animates \"" + item.target +
                           "\", which is not a child");
        }
      }
    }
    for (auto& c : n.children) checkNames(c, where + "/" + c.name);
  }
};
}  // namespace

void UiPackageCheck::run(PackageDesc& package) {
  Checker check{package, {}};
  // Copies first: names are then checked through the copies that remain.
  for (auto& [name, root] : package.components) check.checkUses(root, name, name);
  for (auto& [name, root] : package.components) check.checkNames(root, name);
}

}  // namespace engine::ui
