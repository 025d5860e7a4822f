// The title screen and the story dialog on the shipped scenes, tapped the way a thumb taps
// them on screens of several shapes: where their buttons lead, what stays on screen, and
// what a scene that lacks their parts logs.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPackage.h"
#include "tests/support/TestWorld.h"
#include "ui/UI_Login.h"
#include "ui/剧情对话.h"

using engine::ui::GComponent;
using engine::ui::GObject;
using engine::ui::GRoot;

namespace {

class OverlayTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    clearUi();
  }
  void TearDown() override {
    TestWorld::TearDown();
    clearUi();
  }
  static void clearUi() {
    GRoot::inst().reset();
    engine::ui::UIPackage::removeAll();
    ASSERT_TRUE(engine::Translations::install("<strings/>"));
  }

  /// The centre of a node in design pixels, where a thumb lands on it.
  static glm::vec2 centreOf(const GObject& node) {
    glm::vec2 p = node.position() + node.size() * 0.5f;
    for (const GObject* up = node.parent(); up; up = up->parent()) p += up->position();
    return p;
  }
  /// A finger down and up on the point; whether the UI took it.
  static bool tap(glm::vec2 point) {
    const bool taken = GRoot::inst().pointerDown(point);
    GRoot::inst().pointerUp(point);
    return taken;
  }
  /// Whether what a touch at the point reaches belongs to that view.
  static bool touchReaches(glm::vec2 point, const GComponent* view) {
    const GObject* hit = GRoot::inst().hitTest(point);
    while (hit && hit->parent() != &GRoot::inst()) hit = hit->parent();
    return view && hit == view;
  }
};

struct PhoneScreen {
  const char* name;
  glm::vec2 pixels;
};
// The design canvas, a squat older phone and a tall modern one.
constexpr PhoneScreen PHONES[] = {
    {"design 750x1624", {750, 1624}},
    {"16:9 1080x1920", {1080, 1920}},
    {"tall 1170x2532", {1170, 2532}},
};

}  // namespace

TEST_F(OverlayTest, TheStartButtonIsTappableOnEveryScreenAndOpensTheFirstGameScene) {
  for (const PhoneScreen& phone : PHONES) {
    SCOPED_TRACE(phone.name);
    clearUi();
    GRoot::inst().setScreenSize(phone.pixels);
    ASSERT_TRUE(world().loadSceneNow("Login"));
    stepFrames(1);
    auto* login = world().findObjectOfType<UI_Login>();
    ASSERT_NE(login, nullptr);
    GComponent* view = login->mainView();
    ASSERT_NE(view, nullptr);
    // Held so that its address is not reused by the next scene's screens.
    const std::shared_ptr<GObject> held = view->shared_from_this();
    EXPECT_EQ(view->size(), GRoot::inst().size()) << "the title screen covers the screen";
    GObject* button = view->getChild("开始游戏按钮");
    ASSERT_NE(button, nullptr);
    const glm::vec2 at = centreOf(*button);
    EXPECT_EQ(GRoot::inst().hitTest(at), button) << "nothing covers the button";
    EXPECT_EQ(errorCount(), 0);

    ASSERT_TRUE(tap(at));
    EXPECT_EQ(world().sceneName(), "Login") << "the switch waits for the frame's end";
    stepFrames(1);
    EXPECT_EQ(world().sceneName(), "Game_1");
    EXPECT_EQ(world().findObjectOfType<UI_Login>(), nullptr);
    EXPECT_FALSE(touchReaches(at, view)) << "the title screen left the screen with its scene";
  }
}

TEST_F(OverlayTest, TheStoryDialogCoversTheFirstSceneUntilClosedAndReturnsWithTheScene) {
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  stepFrames(1);
  auto* dialog = world().findObjectOfType<剧情对话>();
  ASSERT_NE(dialog, nullptr);
  GComponent* view = dialog->mainView();
  ASSERT_NE(view, nullptr);
  const std::shared_ptr<GObject> held = view->shared_from_this();
  // Where the thumb would take the joystick: the dialog swallows it, not the game.
  const glm::vec2 lowerScreen{375, 1000};
  EXPECT_TRUE(touchReaches(lowerScreen, view));
  EXPECT_TRUE(tap(lowerScreen));
  stepFrames(1);
  ASSERT_NE(world().findObjectOfType<剧情对话>(), nullptr) << "only its button closes it";

  GObject* button = view->getChild("对话结束按钮");
  ASSERT_NE(button, nullptr);
  ASSERT_TRUE(tap(centreOf(*button)));
  stepFrames(1);
  EXPECT_EQ(world().findObjectOfType<剧情对话>(), nullptr);
  EXPECT_EQ(world().find("剧情对话"), nullptr) << "its object goes, not just its screen";
  EXPECT_FALSE(touchReaches(lowerScreen, view));
  stepFrames(5);
  EXPECT_EQ(world().findObjectOfType<剧情对话>(), nullptr) << "it does not come back";

  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  stepFrames(1);
  auto* again = world().findObjectOfType<剧情对话>();
  ASSERT_NE(again, nullptr) << "a scene loaded again shows its dialog again";
  EXPECT_TRUE(touchReaches(lowerScreen, again->mainView()));
}

TEST_F(OverlayTest, AnOverlayMissingItsPanelOrButtonLogsItOnceAndTheSceneGoesOn) {
  writeAsset("UI/Bare.json", R"({"components": {"空": {"size": [750, 1624]}}})");
  struct Row {
    const char* type;
    const char* components;
    const char* error;
  };
  const Row rows[] = {
      {"UI_Login", R"([{"type": "UI_Login"}])", "UI_Login on 界面: no UIPanel"},
      {"剧情对话", R"([{"type": "剧情对话"}])", "剧情对话 on 界面: no UIPanel"},
      {"UI_Login",
       R"([{"type": "UIPanel", "package": "Bare", "component": "空", "mode": "Screen"},
           {"type": "UI_Login"}])",
       R"(has no child "开始游戏按钮")"},
      {"剧情对话",
       R"([{"type": "UIPanel", "package": "Bare", "component": "空", "mode": "Screen"},
           {"type": "剧情对话"}])",
       R"(has no child "对话结束按钮")"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(std::string(row.type) + ": " + row.error);
    engine::Log::clear();
    writeAsset("Scenes/Bare.json", std::string(R"({"objects": [{"name": "界面", "components": )") +
                                       row.components + "}]}");
    ASSERT_TRUE(world().loadSceneNow("Bare"));
    stepFrames(3);
    EXPECT_EQ(timesLogged(row.error), 1);
    EXPECT_EQ(errorCount(), 1);
    EXPECT_FALSE(tap({375, 1400})) << "nothing of the overlay is left to take a touch";
  }
}
