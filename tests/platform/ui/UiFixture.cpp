/*
 * Clears the UI state that outlives a single test (root, packages, translations, time scale)
 * before and after each one, and builds trees from packages written as assets.
 */
#include "tests/platform/ui/UiFixture.h"

#include "platform/scene/Time.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Transition.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPackage.h"

namespace {
void clearUi() {
  engine::ui::GRoot::inst().reset();
  engine::ui::UIPackage::removeAll();
  ASSERT_TRUE(engine::Translations::install("<strings/>"));
  engine::Time::setTimeScale(1);
}
}  // namespace

void UiTest::SetUp() {
  TestWorld::SetUp();
  // The log is emptied last, so errors from the setup do not count against the test.
  clearUi();
  engine::Log::clear();
}

void UiTest::TearDown() {
  // The UI is cleared while the test world still stands.
  clearUi();
  TestWorld::TearDown();
}

std::shared_ptr<engine::ui::GComponent> UiTest::make(const std::string& packageJson,
                                                     const std::string& component,
                                                     const std::string& name) {
  writeAsset("UI/" + name + ".json", packageJson);
  EXPECT_TRUE(engine::ui::UIPackage::add("UI/" + name));
  return engine::ui::UIPackage::createObject(name, component);
}
