// What the renderer gets: screen commands in design pixels with alpha multiplied down the
// tree, panels in the scene for active UI panels, and the state dump of the screen.
#include <gtest/gtest.h>

#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UiDrawList.h"
#include "platform/ui/UiDump.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine::ui;

namespace {
// One package serves both kinds of test. Hud goes on the screen: the root and 组 each carry alpha
// 0.5, 藏 starts hidden, and c4 lists 藏 on page 1 but nothing on page 0. Bar is a component whose
// root is itself a progress bar, so a panel can show it directly. The checks below index commands
// and children by position, so reordering the children here breaks them.
const char* const PACKAGE = R"({"components": {
  "Hud": {"size": [750, 1624], "alpha": 0.5, "children": [
    {"kind": "graph", "name": "底", "pos": [10, 20], "size": [100, 50], "color": "#FF000080", "radius": 8},
    {"name": "组", "pos": [100, 100], "alpha": 0.5, "children": [
      {"kind": "text", "name": "字", "pos": [5, 5], "size": [200, 40], "text": "开战", "fontSize": 30, "align": "center"},
      {"kind": "image", "name": "图", "pos": [0, 50], "size": [64, 64], "image": "UI/令牌"}]},
    {"name": "藏", "visible": false, "children": [{"kind": "graph", "name": "看不见", "size": [10, 10]}]},
    {"kind": "progress", "name": "条", "pos": [0, 300], "size": [200, 20], "max": 4, "value": 1,
     "color": "#000000", "barColor": "#00FF00", "titleType": "none"}],
    "controllers": [{"name": "c4", "pages": [[], ["藏"]]}]},
  "Bar": {"kind": "progress", "size": [120, 16], "max": 10, "value": 5, "titleType": "none",
          "children": [{"kind": "text", "name": "资源数量", "size": [120, 16], "text": "5"}]}}})";

const DrawCommand* find(const std::vector<DrawCommand>& list, glm::vec2 size) {
  for (const auto& c : list) {
    if (glm::all(glm::lessThan(glm::abs(c.size - size), glm::vec2(1e-3f)))) return &c;
  }
  return nullptr;
}

class UiDrawList : public UiTest {
 protected:
  // Starts from empty lists on each call, so a count describes a single pass; a test calls it
  // again after changing the tree.
  DrawLists collect() {
    DrawLists lists;
    collectDrawLists(lists);
    return lists;
  }
};
}  // namespace

TEST_F(UiDrawList, ScreenCommandsAreLaidOutWithAlphaMultipliedDown) {
  auto hud = make(PACKAGE, "Hud");
  GRoot::inst().addChild(hud);
  // The table goes in after the tree was built, so finding "Fight" below shows that the lookup is
  // not fixed when the tree is made.
  ASSERT_TRUE(
      engine::Translations::install(R"(<strings><string key="开战">Fight</string></strings>)"));
  DrawLists lists = collect();
  // 底, 字 and 图 give one command each and the bar gives two. The root and the group 组 add none, nor
  // does the graph inside the hidden 藏.
  ASSERT_EQ(lists.screen.size(), 5u) << "底, 字, 图, and the bar's background and fill";

  const DrawCommand& rect = lists.screen[0];
  EXPECT_EQ(rect.kind, DrawCommand::Kind::Rect);
  EXPECT_EQ(rect.position, glm::vec2(10, 20));
  EXPECT_EQ(rect.cornerRadius, 8);
  // The last two digits of #FF000080 are the alpha, 0x80 = 128, so 128 / 255 is about 0.502, and
  // the root's 0.5 halves it to about 0.251.
  EXPECT_NEAR(rect.color.a, 0.5f * 128 / 255, 1e-3) << "the node's own alpha times the root's";

  const DrawCommand& text = lists.screen[1];
  EXPECT_EQ(text.kind, DrawCommand::Kind::Text);
  EXPECT_EQ(text.text, "Fight") << "translated";
  // Positions add up down the tree: 组 at (100, 100) plus the text's own (5, 5).
  EXPECT_EQ(text.position, glm::vec2(105, 105));
  EXPECT_EQ(text.align, TextAlign::Center);
  // Two levels of alpha apply, the root's 0.5 and the group's 0.5, which leaves an opaque text at
  // 0.25.
  EXPECT_NEAR(text.color.a, 0.25f, 1e-3);

  const DrawCommand& image = lists.screen[2];
  EXPECT_EQ(image.kind, DrawCommand::Kind::Image);
  EXPECT_EQ(image.image, "UI/令牌");
  EXPECT_EQ(image.position, glm::vec2(100, 150));

  // Value 1 of max 4 fills a quarter of the 200 pixel width, so the fill is 50 by 20.
  const DrawCommand* fill = find(lists.screen, {50, 20});
  ASSERT_NE(fill, nullptr) << "a quarter of the bar";
  EXPECT_EQ(fill->color, glm::vec4(0, 1, 0, 0.5f)) << "alpha multiplies the colour's alpha only";
  EXPECT_EQ(fill->position, glm::vec2(0, 300));

  // Page 1 of c4 lists 藏, so its 10 by 10 graph becomes the sixth command.
  hud->getController("c4")->setSelectedIndex(1);
  EXPECT_EQ(collect().screen.size(), 6u) << "the page shows the hidden group";
  // Hiding the root of a tree drops its whole subtree, though the children stay marked visible.
  hud->setVisible(false);
  EXPECT_TRUE(collect().screen.empty());
}

TEST_F(UiDrawList, TransitionsAndTheScreenShapeMoveWhatIsDrawn) {
  auto hud = make(PACKAGE, "Hud");
  hud->makeFullScreen();
  GRoot::inst().addChild(hud);
  // The size changes after makeFullScreen, so the tree has to follow it. The scale is 1080 / 750 =
  // 1.44, which shows 2400 / 1.44 = 1666.67 design pixels of height. That is 42.67 more than the
  // canvas, half of it above, so the visible origin lies near y = -21.33.
  GRoot::inst().setScreenSize({1080, 2400});  // taller than the canvas
  glm::vec2 origin = GRoot::inst().fit().visibleOrigin();
  ASSERT_LT(origin.y, 0);
  EXPECT_EQ(collect().screen[0].position, origin + glm::vec2(10, 20)) << "from the screen's top";

  GObject* rect = hud->getChild("底");
  rect->setScale({2, 2});
  rect->setOffset({5, 0});
  DrawLists lists = collect();
  const DrawCommand& scaled = lists.screen[0];
  EXPECT_EQ(scaled.size, glm::vec2(200, 100));
  // Doubling 100 by 50 around the centre pushes the left edge out by 50 and the top edge by 25.
  // With the offset of 5 the corner is at 10 + 5 - 50 = -35 and 20 - 25 = -5 from the origin.
  EXPECT_EQ(scaled.position, origin + glm::vec2(10 + 5 - 50, 20 - 25)) << "around its centre";
  EXPECT_EQ(scaled.cornerRadius, 16);
}

TEST_F(UiDrawList, EachActivePanelInTheSceneIsAWorldPanel) {
  writeAsset("UI/Bar.json", PACKAGE);  // shadows the shipped package for this test
  // Four objects cover the cases: 甲 at the component's own size, 乙 with a size of its own, 丙
  // naming a component the package lacks, and 屏 on the screen instead of in the scene.
  writeAsset("Scenes/Panels.json", R"({"objects": [
    {"name": "甲", "position": [1, 2, 3], "components": [
      {"type": "UIPanel", "package": "Bar", "component": "Bar", "pixelsPerUnit": 50}]},
    {"name": "乙", "position": [4, 0, 0], "components": [
      {"type": "UIPanel", "package": "Bar", "component": "Bar", "size": [240, 32]}]},
    {"name": "丙", "components": [{"type": "UIPanel", "package": "Bar", "component": "没有"}]},
    {"name": "屏", "components": [{"type": "UIPanel", "package": "Bar", "component": "Hud", "mode": "Screen"}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Panels"));
  EXPECT_TRUE(logged("package \"Bar\" has no component \"没有\"", engine::LogLevel::Error));
  auto* missing = world().find("丙")->getComponent<UIPanel>();
  ASSERT_NE(missing->ui(), nullptr) << "an empty stand-in";
  EXPECT_EQ(missing->ui()->asProgressBar(), nullptr);

  DrawLists lists = collect();
  ASSERT_EQ(lists.panels.size(), 3u) << "the screen one is not a panel in the scene";
  const WorldPanel& a = lists.panels[0];
  EXPECT_EQ(a.worldPosition, glm::vec3(1, 2, 3));
  EXPECT_EQ(a.pixelsPerUnit, 50);
  EXPECT_EQ(a.size, glm::vec2(120, 16));
  // Value 5 of max 10 fills half of 120. Sizes and positions inside a panel stay in its own
  // pixels; pixelsPerUnit and the world position travel beside the commands and are not applied to
  // them.
  const DrawCommand* half = find(a.commands, {60, 16});
  ASSERT_NE(half, nullptr) << "the fill, in panel pixels";
  EXPECT_EQ(half->position, glm::vec2(0, 0));
  EXPECT_EQ(lists.panels[1].size, glm::vec2(240, 32));
  EXPECT_FALSE(lists.screen.empty()) << "the screen panel is on the root";

  auto* bar = world().find("甲")->getComponent<UIPanel>()->ui()->asProgressBar();
  ASSERT_NE(bar, nullptr);
  bar->setValue(10);
  // The lists here are temporary and die at the end of the statement, so the pointer may be
  // compared but not kept.
  EXPECT_NE(find(collect().panels[0].commands, {120, 16}), nullptr);

  world().find("甲")->setActive(false);
  EXPECT_EQ(collect().panels.size(), 2u);
  engine::GameObject* onScreen = world().find("屏");
  // A screen panel's tree is a child of the root. It leaves when its object is deactivated,
  // returns on activation and is gone after the object is destroyed and a frame has run.
  onScreen->setActive(false);
  EXPECT_EQ(GRoot::inst().numChildren(), 0u);
  onScreen->setActive(true);
  EXPECT_EQ(GRoot::inst().numChildren(), 1u);
  world().destroy(onScreen);
  stepFrames(1);
  EXPECT_EQ(GRoot::inst().numChildren(), 0u);
}

TEST_F(UiDrawList, TheDumpNamesTheScreenTree) {
  auto hud = make(PACKAGE, "Hud");
  GRoot::inst().addChild(hud);
  hud->getChildByPath("组/字")->setText("12");
  nlohmann::ordered_json dump = dumpUi();
  ASSERT_EQ(dump.size(), 1u);
  EXPECT_EQ(dump[0]["name"], "Hud");
  EXPECT_EQ(dump[0]["controllers"]["c4"], 0);
  EXPECT_EQ(dump[0]["alpha"], 0.5);
  const auto& kids = dump[0]["children"];
  // The whole object is compared, so an extra key would fail as well: a node with default alpha
  // has no "alpha" entry, unlike the root above. The braces form an object because each inner pair
  // starts with a string.
  EXPECT_EQ(kids[1]["children"][0],
            (nlohmann::ordered_json{
                {"name", "字"}, {"kind", "text"}, {"visible", true}, {"text", "12"}}));
  // A hidden node stays in the dump, marked as such, while the draw lists leave it out.
  EXPECT_EQ(kids[2]["visible"], false);
  EXPECT_EQ(kids[3]["kind"], "progress");
  EXPECT_EQ(kids[3]["value"], 1.0);
  EXPECT_EQ(kids[3]["max"], 4.0);
}
