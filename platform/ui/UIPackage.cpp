/*
 * Keeps the packages read so far by name and builds component trees from them, loading a package
 * on first use. Failures are remembered in a second set, under the package name or
 * "package/component", so that each is logged once until add() reads that package or removeAll()
 * clears the set.
 */
#include "platform/ui/UIPackage.h"

#include <map>
#include <set>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UiBuilder.h"
#include "platform/ui/UiPackageReader.h"

namespace engine::ui {
namespace {
std::map<std::string, PackageDesc, std::less<>>& packages() {
  static std::map<std::string, PackageDesc, std::less<>> p;
  return p;
}

// Packages and components already reported missing: a missing bar asked for by every unit
// of a battle is one error, not hundreds.
std::set<std::string, std::less<>>& reported() {
  static std::set<std::string, std::less<>> r;
  return r;
}

void reportOnce(const std::string& key, const std::string& message) {
  if (reported().insert(key).second) Log::error(message);
}
}  // namespace

bool UIPackage::add(std::string_view assetPath) {
  auto doc = AssetStore::json(assetPath);
  if (!doc) return false;  // the store has logged why
  auto package = UiPackageReader::read(*doc, std::string(assetPath));
  if (!package) return false;
  std::string name = package->name;
  // What was missing may exist now, so old reports are dropped: "Main" clears "Main" and
  // "Main/Card" but not "Main2".
  std::erase_if(reported(),
                [&](const std::string& k) { return k == name || k.rfind(name + "/", 0) == 0; });
  packages()[name] = std::move(*package);
  return true;
}

bool UIPackage::has(std::string_view packageName) {
  return packages().find(packageName) != packages().end();
}

std::shared_ptr<GComponent> UIPackage::createObject(std::string_view package,
                                                    std::string_view component) {
  std::string pkg(package), com(component);
  auto it = packages().find(package);
  if (it == packages().end()) {
    // Also spares another attempt to read the asset on each call for a package that has already
    // failed.
    if (reported().count(pkg)) return nullptr;
    if (!add("UI/" + pkg)) {
      reportOnce(pkg, "UI: no package \"" + pkg + "\" for component \"" + com + "\"");
      return nullptr;
    }
    // add() stores the package under the name it gives itself, which may not be the one asked for,
    // so the lookup has to be repeated and can still fail.
    it = packages().find(package);
    if (it == packages().end()) {
      reportOnce(pkg, "UI: the asset UI/" + pkg + " names its package differently");
      return nullptr;
    }
  }
  auto made = UiBuilder(it->second).build(com);
  // A component too big to build has said so itself.
  if (!made && !it->second.components.count(com))
    reportOnce(pkg + "/" + com, "UI: package \"" + pkg + "\" has no component \"" + com + "\"");
  return made;
}

void UIPackage::removeAll() {
  packages().clear();
  reported().clear();
}

}  // namespace engine::ui
