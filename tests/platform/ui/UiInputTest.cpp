// Touches on the screen UI: the fit of the design canvas to real screens, hit testing,
// clicks and touch-downs, pop-ups, and what lets touches through.
#include <gtest/gtest.h>

#include "platform/ui/Controller.h"
#include "platform/ui/GButton.h"
#include "platform/ui/GRoot.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine::ui;

namespace {
// 甲 and 乙 overlap between (350, 650) and (400, 700), where child order decides who is hit. 底部 ends
// at y 1600, 24 above the canvas bottom. 一 is listed on page 0 of c1 alone, and 关 turns c1 to page
// 1. Moving a node means reworking the touch points in the tests.
const char* const SCREEN = R"({"components": {
  "Screen": {"size": [750, 1624], "children": [
    {"kind": "button", "name": "左上", "pos": [0, 0], "size": [100, 100]},
    {"kind": "button", "name": "底部", "pos": [275, 1500], "size": [200, 100], "anchor": ["center", "bottom"]},
    {"kind": "button", "name": "甲", "pos": [300, 600], "size": [100, 100]},
    {"kind": "button", "name": "乙", "pos": [350, 650], "size": [100, 100]},
    {"kind": "button", "name": "藏", "pos": [0, 300], "size": [100, 100], "visible": false},
    {"name": "不可点", "touchable": false, "children": [
      {"kind": "button", "name": "里", "pos": [0, 500], "size": [100, 100]}]},
    {"kind": "text", "name": "字", "pos": [500, 300], "size": [100, 100], "text": "只是字"},
    {"kind": "button", "name": "关", "pos": [600, 900], "size": [100, 100], "setPage": ["c1", 1]},
    {"kind": "graph", "name": "一", "size": [1, 1]}],
    "controllers": [{"name": "c1", "pages": [["一"], []]}]},
  "Popup": {"size": [300, 200], "color": "#000000", "children": [
    {"kind": "button", "name": "好", "pos": [100, 100], "size": [100, 50]}]}}})";

class UiInput : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    screen = make(SCREEN, "Screen");
    screen->makeFullScreen();
    GRoot::inst().addChild(screen);
    // The text 字 is left out on purpose: a callback makes a node take touches, and one test needs
    // it without.
    for (const char* name : {"左上", "底部", "甲", "乙", "藏", "关"}) count(name);
    count("不可点/里");
  }
  // Counts the touch-downs and clicks of a node in `downs` and `clicks` under its path.
  void count(const std::string& path) {
    GObject* o = screen->getChildByPath(path);
    o->onTouchDown = [this, path] { downs[path]++; };
    o->onClick = [this, path] { clicks[path]++; };
  }
  GObject* at(glm::vec2 p) { return GRoot::inst().hitTest(p); }
  // An empty string stands for no hit, so a test can compare names without a null check.
  std::string nameAt(glm::vec2 p) {
    GObject* o = at(p);
    return o ? o->name() : "";
  }

  std::shared_ptr<GComponent> screen;
  // Reading a path that has not fired yet inserts a zero, so the tests can compare counts
  // directly.
  std::map<std::string, int> downs, clicks;
};
}  // namespace

TEST_F(UiInput, TheCanvasIsFittedByWidthAndCentred) {
  struct Case {
    glm::vec2 screen;
    float scale;
    glm::vec2 offset;
  };
  // Offsets are in screen pixels: half of what is left after scaling, negative where the canvas
  // overflows. At 1080 wide the scale is 1.44 and the canvas 2338.56 high, so 2400 gives 30.72 and
  // 1940 gives -199.28. On the wide screen a scale of 0.5 shows 667 / 0.5 = 1334 design pixels of
  // height, leaving 312.5 at each side and cutting 72.5 at top and bottom.
  const Case cases[] = {
      {{750, 1624}, 1.0f, {0, 0}},
      {{375, 812}, 0.5f, {0, 0}},
      {{1080, 2400}, 1.44f, {0, (2400 - 1624 * 1.44f) / 2}},  // taller: more shows
      {{1080, 1940}, 1.44f, {0, (1940 - 1624 * 1.44f) / 2}},  // shorter: top and bottom cut
      {{1000, 667}, 0.5f, {(1000 - 375) / 2.0f, (667 - 812) / 2.0f}},  // wide: fit by height
  };
  for (const Case& c : cases) {
    GRoot::inst().setScreenSize(c.screen);
    const ScreenFit& fit = GRoot::inst().fit();
    EXPECT_FLOAT_EQ(fit.scale, c.scale) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(fit.offset.x, c.offset.x, 1e-3) << c.screen.x << "x" << c.screen.y;
    EXPECT_NEAR(fit.offset.y, c.offset.y, 1e-3) << c.screen.x << "x" << c.screen.y;
    // Whatever the shape, the middle of the screen is the middle of the canvas, (750 / 2, 1624 /
    // 2).
    glm::vec2 centre = GRoot::inst().screenToDesign(c.screen * 0.5f);
    EXPECT_NEAR(centre.x, 375, 1e-3);
    EXPECT_NEAR(centre.y, 812, 1e-3);
    // The root, and so a full-screen tree, covers exactly the visible part.
    EXPECT_NEAR(screen->width(), c.screen.x / c.scale, 1e-2);
    EXPECT_NEAR(screen->height(), c.screen.y / c.scale, 1e-2);
    // The root starts at the design point under the screen's top left corner. For 1000x667 that is
    // (-312.5 / 0.5, 72.5 / 0.5) = (-625, 145).
    glm::vec2 topLeft = GRoot::inst().screenToDesign({0, 0});
    EXPECT_NEAR(GRoot::inst().x(), topLeft.x, 1e-3);
    EXPECT_NEAR(GRoot::inst().y(), topLeft.y, 1e-3);
  }
}

TEST_F(UiInput, FullScreenButtonsAreHitWhereTheyAreOnEveryScreen) {
  for (glm::vec2 real :
       {glm::vec2(750, 1624), glm::vec2(1080, 2400), glm::vec2(1080, 1940), glm::vec2(1000, 667)}) {
    GRoot::inst().setScreenSize(real);
    // Lengths below are in design pixels; multiplying by s turns them into real ones, and the
    // lambda maps the finished screen point back.
    float s = GRoot::inst().fit().scale;
    auto design = [&](glm::vec2 p) { return GRoot::inst().screenToDesign(p); };
    // 50 design pixels in from the real top left; 74 up from the real bottom, centred.
    EXPECT_EQ(nameAt(design({50 * s, 50 * s})), "左上") << real.x << "x" << real.y;
    // 74 is the 24 pixel gap under the button plus half its height of 100, which hits its centre.
    // This holds only if the bottom anchor keeps the gap on screens of other heights.
    EXPECT_EQ(nameAt(design({real.x / 2, real.y - 74 * s})), "底部") << real.x << "x" << real.y;
    // 10 pixels up falls inside that 24 pixel gap.
    EXPECT_EQ(nameAt(design({real.x / 2, real.y - 10 * s})), "") << "under the button";
  }
}

TEST_F(UiInput, AClickIsADownAndAnUpOnTheSameButton) {
  // (320, 620) is on 甲 but left of and above 乙, so the overlap plays no part.
  EXPECT_TRUE(GRoot::inst().pointerDown({320, 620}));
  EXPECT_EQ(downs["甲"], 1) << "touch-down fires at once";
  EXPECT_EQ(clicks["甲"], 0);
  EXPECT_TRUE(GRoot::inst().pressing());
  EXPECT_TRUE(GRoot::inst().pointerUp({330, 630}));
  EXPECT_EQ(clicks["甲"], 1);

  EXPECT_TRUE(GRoot::inst().pointerDown({320, 620}));
  // (440, 740) is on 乙 alone. The up belongs to the UI because the UI took the down, yet neither
  // button gets a click.
  EXPECT_TRUE(GRoot::inst().pointerUp({440, 740})) << "the touch stays the UI's";
  EXPECT_EQ(clicks["甲"], 1) << "lifted over another button";
  EXPECT_EQ(clicks["乙"], 0);

  EXPECT_TRUE(GRoot::inst().pointerDown({320, 620}));
  // Cancelling forgets the press, so the up that follows has nothing to finish and is reported as
  // not the UI's.
  GRoot::inst().pointerCancel();
  EXPECT_FALSE(GRoot::inst().pointerUp({320, 620}));
  EXPECT_EQ(clicks["甲"], 1);

  EXPECT_FALSE(GRoot::inst().pointerDown({700, 100})) << "nothing there: the game's touch";
  EXPECT_FALSE(GRoot::inst().pointerUp({700, 100}));
}

TEST_F(UiInput, TheTopmostTakingNodeIsHitAndOthersLetTouchesThrough) {
  struct Case {
    glm::vec2 point;
    const char* hit;
  };
  for (Case c : {Case{{360, 660}, "乙"},                       // over both: the later child
                 Case{{310, 610}, "甲"}, Case{{50, 350}, ""},  // hidden
                 Case{{50, 550}, ""},      // under a parent that is not touchable
                 Case{{550, 350}, ""}}) {  // a text takes no touch
    EXPECT_EQ(nameAt(c.point), c.hit) << c.point.x << "," << c.point.y;
  }
  GObject* text = screen->getChild("字");
  text->onClick = [] {};
  EXPECT_EQ(nameAt({550, 350}), "字") << "a node with a callback takes touches";

  // The offset moves 甲 from x 300 to x 0, so it now covers (10, 610).
  screen->getChild("甲")->setOffset({-300, 0});
  EXPECT_EQ(nameAt({10, 610}), "甲") << "a transition's offset moves the touch area";
  // A horizontal scale of 0 leaves no width to hit, though the node is still visible.
  screen->getChild("甲")->setScale({0, 1});
  EXPECT_EQ(nameAt({10, 610}), "");
}

TEST_F(UiInput, PopupsStayOnTopAndATouchOutsideClosesThem) {
  auto popup = make(SCREEN, "Popup");
  GRoot::inst().showPopup(popup);
  // (750 - 300) / 2 = 225 and (1624 - 200) / 2 = 712.
  EXPECT_EQ(popup->position(), glm::vec2(225, 712)) << "centred";
  auto later = make(SCREEN, "Popup");
  GRoot::inst().addChild(later);
  // The later tree was added after the pop-up, yet the pop-up is still the last child, the one
  // drawn and hit on top.
  EXPECT_EQ(GRoot::inst().getChildAt(GRoot::inst().numChildren() - 1), popup.get());

  int ok = 0;
  popup->getChild("好")->onClick = [&] { ++ok; };
  // The pop-up's button covers (325, 812) to (425, 862) in design pixels, its own position plus
  // the pop-up's.
  EXPECT_TRUE(GRoot::inst().pointerDown({350, 830}));
  EXPECT_TRUE(GRoot::inst().pointerUp({350, 830}));
  EXPECT_EQ(ok, 1);
  // The pop-up spans y 712 to 912, so this point is above it and right on 甲, which would otherwise
  // count a touch-down.
  EXPECT_TRUE(GRoot::inst().pointerDown({320, 620})) << "outside the pop-up";
  EXPECT_EQ(downs["甲"], 0) << "the touch only closed it";
  EXPECT_FALSE(GRoot::inst().hasAnyPopup());
  // The root has let go of the pop-up; the test's own shared pointer keeps it alive for this
  // check.
  EXPECT_EQ(popup->parent(), nullptr);
}

TEST_F(UiInput, OpaqueNodesSwallowTouchesAndButtonsCanTurnPages) {
  // The cover has no callback and no children; being opaque is enough for it to take the touch in
  // front of the screen's buttons.
  auto cover = make(R"({"components": {"Cover": {"size": [750, 1624], "opaque": true}}})", "Cover");
  GRoot::inst().addChild(cover);
  EXPECT_TRUE(GRoot::inst().pointerDown({320, 620}));
  GRoot::inst().pointerUp({320, 620});
  EXPECT_EQ(downs["甲"], 0);
  // The cover has to go first, or it would swallow the press on 关 below.
  GRoot::inst().removeChild(cover.get());

  Controller* c1 = screen->getController("c1");
  GRoot::inst().pointerDown({650, 950});
  GRoot::inst().pointerUp({650, 950});
  EXPECT_EQ(c1->selectedIndex(), 1);
  EXPECT_EQ(clicks["关"], 1) << "the game's callback runs too";
  // 一 is listed on page 0 and not on page 1, so turning the page hides it.
  EXPECT_FALSE(screen->getChild("一")->visible());
}
