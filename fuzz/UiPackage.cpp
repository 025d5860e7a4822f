// A UI package of any bytes read from UI/Fuzz, then a tree made of each of its components
// (where copies of copies are laid out).
#include "platform/ui/UIPackage.h"

#include <cstddef>
#include <cstdint>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "fuzz/FuzzSupport.h"
#include "platform/ui/GComponent.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using engine::ui::UIPackage;
  fuzz::useScratchAssets();
  const std::string text = fuzz::textOf(data, size);
  fuzz::writeScratchAsset("UI/Fuzz.json", text);
  UIPackage::removeAll();
  if (UIPackage::add("UI/Fuzz") && UIPackage::has("Fuzz")) {
    auto doc = nlohmann::json::parse(text, nullptr, false);
    std::vector<std::string> names;
    if (doc.is_object() && doc.contains("components") && doc["components"].is_object()) {
      for (auto it = doc["components"].begin(); it != doc["components"].end(); ++it) {
        names.push_back(it.key());
      }
    }
    for (const std::string& name : names) (void)UIPackage::createObject("Fuzz", name);
  }
  UIPackage::removeAll();
  fuzz::clearLog();
  return 0;
}
