// UI packages: trees by name and path, controllers, progress bars, translations, layout by
// anchors, and what broken package data does.
#include <gtest/gtest.h>

#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GProgressBar.h"
#include "platform/ui/GTextField.h"
#include "platform/ui/Translations.h"
#include "platform/ui/UIPackage.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine::ui;

namespace {
// Builds UI trees from JSON written in the tests and reads back what a game would see: children
// found by name or path, page visibility, bar fill, shown text, sizes and logged errors. Loading
// goes through the fixture's make(), after which the same package can also be asked for by the
// name "T". Errors add up in the log while a test runs, so each exact errorCount() depends on the
// failing calls before it. An extra lookup of a missing name in between would change the number
// expected.
const char* const PANEL = R"({"components": {"Panel": {"size": [400, 300], "children": [
  {"kind": "text", "name": "标题", "size": [400, 40], "text": "开战"},
  {"name": "框", "pos": [10, 50], "size": [200, 100], "children": [
    {"kind": "button", "name": "确定", "size": [100, 50], "title": "确定"}]},
  {"kind": "progress", "name": "进度", "pos": [0, 200], "size": [200, 20], "max": 20, "value": 7},
  {"kind": "graph", "name": "甲", "size": [10, 10]},
  {"kind": "graph", "name": "乙", "size": [10, 10]}],
  "controllers": [{"name": "c1", "pages": [["甲"], ["乙"], ["甲", "乙"], []]}]}}})";

class UiPackage : public UiTest {};
}  // namespace

TEST_F(UiPackage, FindsChildrenByNameAndPathAndReportsAMissingOneOnce) {
  auto panel = make(PANEL, "Panel");
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->name(), "Panel");
  ASSERT_NE(panel->getChild("标题"), nullptr);
  EXPECT_EQ(panel->getChild("标题")->asText()->text(), "开战");
  // The path starts below the panel, while path() further down also includes the root's own name.
  GObject* ok = panel->getChildByPath("框/确定");
  ASSERT_NE(ok, nullptr);
  ASSERT_NE(ok->asButton(), nullptr);
  EXPECT_EQ(ok->asButton()->title(), "确定");
  EXPECT_EQ(ok->asText(), nullptr) << "a button is not a text field";
  EXPECT_EQ(ok->path(), "Panel/框/确定");
  // The failed asText() cast above counts as a question and not as a mistake: it gives null and
  // logs nothing.
  EXPECT_EQ(errorCount(), 0);

  EXPECT_EQ(panel->getChild("没有"), nullptr);
  EXPECT_EQ(panel->getChild("没有"), nullptr);
  EXPECT_EQ(panel->getChildByPath("框/没有"), nullptr);
  EXPECT_EQ(panel->getChildByPath("标题/更深"), nullptr) << "a text has no children";
  // Four lookups failed but only three errors stand: the repeated one on the panel adds none,
  // while the same name missing under "框" counts separately because the parent differs.
  EXPECT_EQ(errorCount(), 3) << "each missing name is reported once";
  EXPECT_TRUE(logged("T/Panel (Panel) has no child \"没有\"", engine::LogLevel::Error));
}

TEST_F(UiPackage, EachTreeIsFreshAndMissingPackagesAnswerNullOnce) {
  auto a = make(PANEL, "Panel");
  // make() has already put the package in place under "T", so a second tree comes straight from
  // createObject(). Changing the first tree's text and page must then leave this one at the values
  // in the data.
  auto b = UIPackage::createObject("T", "Panel");
  ASSERT_TRUE(a && b);
  a->getChild("标题")->setText("改了");
  a->getController("c1")->setSelectedIndex(1);
  EXPECT_EQ(b->getChild("标题")->text(), "开战");
  EXPECT_EQ(b->getController("c1")->selectedIndex(), 0);

  EXPECT_EQ(UIPackage::createObject("T", "没有"), nullptr);
  EXPECT_EQ(UIPackage::createObject("T", "没有"), nullptr);
  EXPECT_EQ(UIPackage::createObject("NoSuchPackage", "Panel"), nullptr);
  EXPECT_EQ(UIPackage::createObject("NoSuchPackage", "Panel"), nullptr);
  EXPECT_TRUE(logged("package \"T\" has no component \"没有\"", engine::LogLevel::Error));
  EXPECT_TRUE(logged("no package \"NoSuchPackage\"", engine::LogLevel::Error));
  // Four calls fail. The unknown component gives one error, the unknown package two (the asset
  // store's and the package's own), and repeating either call gives none.
  EXPECT_EQ(errorCount(), 3) << "the asset store's line and one per missing thing";
}

TEST_F(UiPackage, ControllerPagesShowExactlyTheChildrenTheyName) {
  auto panel = make(PANEL, "Panel");
  Controller* c1 = panel->getController("c1");
  ASSERT_NE(c1, nullptr);
  EXPECT_EQ(c1->pageCount(), 4);
  std::vector<int> changes;
  c1->onChanged = [&](int page) { changes.push_back(page); };
  struct Case {
    int page;
    bool jia, yi;
  };
  // Page 0 is already selected when the loop starts, so the first case checks the starting state
  // and fires no onChanged. The last case returns to page 0 from the empty page 3, showing that a
  // hidden child comes back.
  for (Case c : {Case{0, true, false}, Case{1, false, true}, Case{2, true, true},
                 Case{3, false, false}, Case{0, true, false}}) {
    c1->setSelectedIndex(c.page);
    EXPECT_EQ(c1->selectedIndex(), c.page);
    EXPECT_EQ(panel->getChild("甲")->visible(), c.jia) << "page " << c.page;
    EXPECT_EQ(panel->getChild("乙")->visible(), c.yi) << "page " << c.page;
    EXPECT_TRUE(panel->getChild("标题")->visible()) << "children no page names keep theirs";
  }
  c1->setSelectedIndex(0);
  EXPECT_EQ(changes, (std::vector<int>{1, 2, 3, 0})) << "only real changes are told";

  // With four pages the valid indices are 0 to 3. Both calls are refused with an error each, and
  // the selection stays where it was.
  c1->setSelectedIndex(4);
  c1->setSelectedIndex(-1);
  EXPECT_EQ(c1->selectedIndex(), 0);
  EXPECT_EQ(errorCount(), 2);
  EXPECT_EQ(panel->getController("c9"), nullptr);
}

TEST_F(UiPackage, ProgressBarFillAndTitleFollowValueAndMax) {
  struct Case {
    const char* extra;  // title settings in the data
    double max, value;
    const char* title;
    float fill;
  };
  // Fill is value / max held between 0 and 1, but the title shows the value as it was set: 25 of
  // 20 fills to 1 and still reads "25/20". The title rounds where the fill does not, so 7.6 reads
  // "8" yet fills 0.38. A max of 0 gives an empty bar.
  const Case cases[] = {
      {"", 20, 7, "7/20", 0.35f},
      {R"(, "titleType": "percent")", 20, 7, "35%", 0.35f},
      {R"(, "titleType": "value")", 20, 7.6, "8", 0.38f},
      {R"(, "titleType": "max")", 20, 7, "20", 0.35f},
      {R"(, "titleFormat": "还需{value}个/{max}")", 20, 7, "还需7个/20", 0.35f},
      {"", 20, 25, "25/20", 1.0f},
      {"", 0, 5, "5/0", 0.0f},
      {"", 10, -3, "-3/10", 0.0f},
  };
  for (const Case& c : cases) {
    // The extra settings are spliced in after "size", which is why each non-empty one begins with
    // a comma.
    auto root =
        make(std::string(R"({"components": {"Bar": {"kind": "progress", "size": [200, 20])") +
                 c.extra + "}}}",
             "Bar");
    GProgressBar* bar = root->asProgressBar();
    ASSERT_NE(bar, nullptr) << "the root itself is the bar";
    bar->setMax(c.max);
    bar->setValue(c.value);
    EXPECT_EQ(bar->getChild("title")->text(), c.title) << c.extra;
    EXPECT_FLOAT_EQ(bar->getChild("bar")->fillAmount(), c.fill) << c.value << "/" << c.max;
  }
  // Without a title child the bar must still fill: 50 of the default 100 gives 0.5.
  auto none = make(R"({"components": {"Bar": {"kind": "progress", "titleType": "none"}}})", "Bar");
  EXPECT_EQ(none->findChild("title"), nullptr);
  none->asProgressBar()->setValue(50);
  EXPECT_FLOAT_EQ(none->getChild("bar")->fillAmount(), 0.5f) << "max defaults to 100";
}

TEST_F(UiPackage, TextsShowInstalledTranslationsUnlessMarkedNotTo) {
  auto root = make(R"({"components": {"Hud": {"children": [
    {"kind": "text", "name": "a", "text": "开战"},
    {"kind": "text", "name": "b", "text": "开战", "translate": false},
    {"kind": "button", "name": "c", "title": "令牌"}]}}})",
                   "Hud");
  // A button keeps its caption in a child named "title", so the shown string is read from there; a
  // text answers for itself.
  auto shown = [&](const char* name) {
    GObject* o = root->getChild(name);
    return o->asButton() ? o->asButton()->getChild("title")->asText()->displayText()
                         : o->asText()->displayText();
  };
  EXPECT_EQ(shown("a"), "开战") << "nothing installed: the text itself";
  // The tree already exists at this point, so the checks below pass only if displayText() follows
  // translations installed after the texts were made. Keys are the whole source strings.
  ASSERT_TRUE(engine::Translations::install(R"(<strings lang="en">
    <string key="开战">Fight</string><string key="令牌">Tokens</string>
    <string key="前往收集令牌">Collect tokens</string></strings>)"));
  EXPECT_EQ(shown("a"), "Fight") << "installed later, shown at once";
  EXPECT_EQ(shown("b"), "开战");
  EXPECT_EQ(shown("c"), "Tokens");
  root->getChild("a")->setText("前往收集令牌");
  EXPECT_EQ(shown("a"), "Collect tokens") << "the game's own strings too";
  EXPECT_EQ(root->getChild("a")->text(), "前往收集令牌") << "text() is what was set";
  // A string with no entry is shown as it stands.
  root->getChild("a")->setText("12");
  EXPECT_EQ(shown("a"), "12");
}

TEST_F(UiPackage, ChildrenFollowTheirParentsSizeByAnchor) {
  auto root = make(R"({"components": {"Box": {"size": [100, 100], "children": [
    {"kind": "graph", "name": "tl", "pos": [10, 10], "size": [20, 20]},
    {"kind": "graph", "name": "br", "pos": [70, 70], "size": [20, 20], "anchor": ["right", "bottom"]},
    {"kind": "graph", "name": "mid", "pos": [40, 40], "size": [20, 20], "anchor": "center"},
    {"kind": "graph", "name": "all", "pos": [5, 5], "size": [90, 90], "anchor": "stretch"},
    {"kind": "graph", "name": "bar", "pos": [0, 90], "size": [100, 10], "anchor": ["stretch", "bottom"]}]}}})",
                   "Box");
  // The box grows by 200 across and 100 down. A right or bottom anchor moves by all of that (70 +
  // 200 = 270), a centred one by half (40 + 100 = 140), and a stretched one keeps its place and
  // takes the growth as size (90 + 200 = 290).
  root->setSize(300, 200);
  struct Case {
    const char* name;
    glm::vec2 pos, size;
  };
  for (Case c : {Case{"tl", {10, 10}, {20, 20}}, Case{"br", {270, 170}, {20, 20}},
                 Case{"mid", {140, 90}, {20, 20}}, Case{"all", {5, 5}, {290, 190}},
                 Case{"bar", {0, 190}, {300, 10}}}) {
    GObject* o = root->getChild(c.name);
    EXPECT_EQ(o->position(), c.pos) << c.name;
    EXPECT_EQ(o->size(), c.size) << c.name;
  }
  // At 2 by 2 the margins of "all", 5 on each side, no longer fit. Working from the squeezed size
  // would lose the original 90, so the way back shows that layout keeps to the sizes first given.
  root->setSize(2, 2);
  root->setSize(100, 100);
  EXPECT_EQ(root->getChild("all")->size(), glm::vec2(90, 90)) << "squeezed and back, exactly";
}

TEST_F(UiPackage, CopiesOfComponentsAreFreshAndTakeOverrides) {
  auto root = make(R"({"components": {
    "Card": {"size": [100, 150], "children": [
      {"kind": "button", "name": "选择按钮", "pos": [10, 100], "size": [80, 40], "anchor": ["stretch", "bottom"]}],
      "controllers": [{"name": "c1", "pages": [["选择按钮"], []]}]},
    "Screen": {"size": [400, 400], "children": [
      {"use": "Card", "name": "张飞", "pos": [0, 0]},
      {"use": "Card", "name": "关羽", "pos": [200, 0], "size": [200, 300], "visible": false}]}}})",
                   "Screen");
  // The first copy gives no size and takes the Card's 100 by 150. The second is 100 wider and 150
  // taller, so its button, stretched across and held to the bottom, goes from y 100 to 250 and
  // from width 80 to 180.
  GComponent* a = root->getChild("张飞")->asCom();
  GComponent* b = root->getChild("关羽")->asCom();
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->size(), glm::vec2(100, 150));
  EXPECT_FALSE(b->visible());
  EXPECT_EQ(b->getChild("选择按钮")->position(), glm::vec2(10, 250)) << "laid out at the new size";
  EXPECT_EQ(b->getChild("选择按钮")->width(), 180);
  // Each copy has a controller of its own, so turning the page in one leaves the other's button
  // showing.
  b->getController("c1")->setSelectedIndex(1);
  EXPECT_TRUE(a->getChild("选择按钮")->visible());
  EXPECT_FALSE(b->getChild("选择按钮")->visible());
}

TEST_F(UiPackage, BrokenDataIsLoggedAndTheRestOfThePackageWorks) {
  struct Case {
    const char* node;  // a child beside the good one
    const char* error;
  };
  // Each node is paired with a fragment of the message it must cause. The copy of "Screen" sits
  // inside "Screen" itself, so following it would never end.
  const Case cases[] = {
      {R"({"kind": "slider", "name": "x"})", "\"kind\" must be one of"},
      {R"({"kind": "graph", "name": "x", "size": "big"})", "\"size\" must be two numbers"},
      {R"({"kind": "graph", "name": "x", "color": "#12"})", "is not a colour"},
      {R"({"kind": "text", "name": "x", "children": []})", "a text cannot have children"},
      {R"({"kind": "graph", "name": "x", "colour": "#FFFFFF"})", "unknown key \"colour\""},
      {R"({"use": "Nowhere", "name": "x"})", "copies \"Nowhere\""},
      {R"({"use": "Screen", "name": "x"})", "leads back to a copy of itself"},
      {R"("just text")", "a node must be an object"},
      // A float cannot hold them, nor an int a page number that large.
      {R"({"kind": "graph", "name": "x", "pos": [1e39, 0]})", "\"pos\" must be two numbers"},
      {R"({"kind": "graph", "name": "x", "radius": -1e39})", "\"radius\" must be a number"},
      {R"({"name": "x", "controllers": [{"name": "c", "pages": [[]], "selected": 1e10}]})",
       "selected page 10000000000.0 does not exist"},
  };
  for (const Case& c : cases) {
    // The controller message is the same in every case, so without clearing, a line left from an
    // earlier case would satisfy the check.
    engine::Log::clear();
    // The broken node comes before the good one, so "好" is found only if loading carries on past
    // the fault.
    std::string json = std::string(R"({"components": {"Screen": {"children": [)") + c.node +
                       R"(, {"kind": "graph", "name": "好"}],
      "controllers": [{"name": "c1", "pages": [["好"], ["不在"]]}]}}})";
    auto root = make(json, "Screen");
    ASSERT_NE(root, nullptr) << c.node;
    EXPECT_NE(root->findChild("好"), nullptr) << c.node;
    EXPECT_TRUE(logged(c.error, engine::LogLevel::Error)) << c.node;
    EXPECT_TRUE(logged("controller \"c1\" names \"不在\"", engine::LogLevel::Error));
    EXPECT_TRUE(logged("UI package UI/T: Screen", engine::LogLevel::Error)) << "names where";
    // Page 1 names only a child that does not exist. The page itself is still there, and selecting
    // it hides "好".
    root->getController("c1")->setSelectedIndex(1);
    EXPECT_FALSE(root->findChild("好")->visible());
  }
  engine::Log::clear();
  writeAsset("UI/Bad.json", R"({"screens": {}})");
  EXPECT_FALSE(UIPackage::add("UI/Bad"));
  // The first file was sound JSON without "components"; this one breaks off in the middle. It
  // reuses the same name, and add() must refuse it again.
  writeAsset("UI/Bad.json", R"({"components": )");
  EXPECT_FALSE(UIPackage::add("UI/Bad"));
  EXPECT_EQ(errorCount(), 2);
}
