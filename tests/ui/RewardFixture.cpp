/*
 * Builds the reward tests' scene and gives them ways to act on the HUD and read it. SetUp clears
 * global UI state and the static adapter and HUD pointers; make() then installs the host and
 * creates hero, adapter and HUD. The HUD helpers go through the pointers that make() fills, so it
 * must be called first.
 */
#include "tests/ui/RewardFixture.h"

#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/scene/Time.h"
#include "platform/store/KeyValueStore.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPackage.h"
#include "platform/ui/UIPanel.h"

using engine::ui::GRoot;
using engine::ui::UIPackage;

namespace {
void clearUi() {
  GRoot::inst().reset();
  UIPackage::removeAll();
  // An empty table, so translations installed by one test do not reach the next.
  engine::Translations::install("<strings/>");
}
}  // namespace

void RewardTest::SetUp() {
  UnitTest::SetUp();
  clearUi();
  UI_Game::Ptr.reset();
  // A pointer left from an earlier test would count as the adapter in use, and the new one would
  // give way to it.
  AdManager::Ptr.reset();
}

void RewardTest::TearDown() {
  UnitTest::TearDown();
  engine::ads::AdHost::install(nullptr);
  clearUi();
}

void RewardTest::make(engine::ads::AdMode mode) {
  auto made = std::make_unique<engine::ads::SimulatedAdHost>(mode);
  host = made.get();
  engine::ads::AdHost::install(std::move(made));
  hero = spawn("主角", {0, 0, 0});
  // Its body, so that trigger volumes meet it.
  hero->addComponent<engine::SphereCollider>()->radius = 0.3f;
  ads = world().createObject("广告")->addComponent<AdManager>();
  // Inactive while it is put together, as a scene file hands the panel its fields.
  engine::GameObject* o = world().createObject("HUD");
  // The panel needs its package, component and mode before it is activated.
  o->setActive(false);
  auto* panel = o->addComponent<engine::ui::UIPanel>();
  panel->package = "Main";
  panel->componentName = "UI_Game";
  panel->mode = engine::ui::UIPanelMode::Screen;
  hud = o->addComponent<UI_Game>();
  o->setActive(true);
  frames(2);
}

void RewardTest::frames(int n, double dt) {
  for (int i = 0; i < n; ++i) {
    host->pump(dt);
    world().step(dt);
  }
}

engine::ui::GObject* RewardTest::node(const std::string& path) const {
  return hud->mainView()->findChildByPath(path);
}

void RewardTest::click(const std::string& path) {
  engine::ui::GObject* n = node(path);
  ASSERT_NE(n, nullptr) << path;
  ASSERT_TRUE(n->visibleInTree()) << path << " is hidden";
  // A press comes before the click, so handlers for either one run.
  n->dispatchTouchDown();
  n->dispatchClick();
}

bool RewardTest::shown(const std::string& path) const {
  engine::ui::GObject* n = node(path);
  return n && n->visibleInTree();
}

std::string RewardTest::text(const std::string& path) const {
  engine::ui::GObject* n = node(path);
  // The marker carries the path, so a failed comparison names the missing node.
  return n ? n->text() : "<missing " + path + ">";
}

int RewardTest::page(const char* controller) const {
  return hud->mainView()->getController(controller)->selectedIndex();
}

int RewardTest::calls(const std::string& op) const {
  int n = 0;
  for (const auto& c : host->calls()) n += c.op == op;
  return n;
}

std::optional<PlayerData> RewardTest::stored() const {
  // Reads the saved text and not the game's live record, so it shows only what was really stored;
  // empty when nothing was.
  auto text = engine::KeyValueStore::getString("PlayerData");
  if (!text) return std::nullopt;
  return PlayerData::fromStoredText(*text);
}

bool RewardTest::paused() {
  return engine::Time::timeScale() == 0.0f;
}
