// Transitions: key-framed offset, scale, alpha and visibility, their completion, and the
// time they run on.
#include <gtest/gtest.h>

#include "platform/scene/Time.h"
#include "platform/ui/Controller.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/Transition.h"
#include "tests/platform/ui/UiFixture.h"

using namespace engine::ui;

namespace {
// Steps two transitions of one small component frame by frame and compares the poses they reach at
// known times. The JSON keys a 2 s move, growth and fade on a text child, which page 1 of a
// controller also starts, and a 1 s fade that obeys the time scale. SetUp builds a new hud for
// each test, which then starts a transition, steps frames and reads the result back.
const char* const FLOAT_TEXT = R"({"components": {
  "Hud": {"size": [750, 1624], "children": [
    {"kind": "text", "name": "飘字", "pos": [100, 800], "visible": false}],
    "transitions": [
      {"name": "文字动效", "items": [{"target": "飘字", "keys": [
        {"t": 0, "x": 0, "y": 0, "alpha": 1, "visible": true},
        {"t": 1, "y": -100, "scale": 2},
        {"t": 2, "alpha": 0, "visible": false}]}]},
      {"name": "慢", "ignoreTimeScale": false, "items": [{"target": "", "keys": [
        {"t": 0, "alpha": 1}, {"t": 1, "alpha": 0.5}]}]}],
    "controllers": [{"name": "c1", "pages": [[], []], "play": {"1": "文字动效"}}]}}})";

constexpr double DT = 0.1;

class UiTransition : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    hud = make(FLOAT_TEXT, "Hud");
    text = hud->getChild("飘字");
  }
  std::shared_ptr<GComponent> hud;
  // Borrowed from hud's tree, so it must not be used once that tree is gone.
  GObject* text = nullptr;
};
}  // namespace

TEST_F(UiTransition, RunsThroughItsKeysToTheLastAndCompletesOnce) {
  Transition* t = hud->getTransition("文字动效");
  ASSERT_NE(t, nullptr);
  EXPECT_FLOAT_EQ(t->duration(), 2);
  int done = 0;
  t->play([&] { ++done; });
  EXPECT_TRUE(text->visible()) << "the first key applies at once";
  stepFrames(5, DT);
  // Halfway from y 0 at 0 s to y -100 at 1 s. Alpha has no key at 1 s, so it falls evenly over the
  // full 2 s.
  EXPECT_NEAR(text->offset().y, -50, 1e-3);
  EXPECT_NEAR(text->scale().x, 2, 1e-3) << "keyed only at 1 s: held from the start";
  EXPECT_NEAR(text->alpha(), 0.75f, 1e-3);
  stepFrames(10, DT);
  EXPECT_NEAR(text->alpha(), 0.25f, 1e-3) << "1.5 s along from the 0 s key to the 2 s key";
  EXPECT_NEAR(text->scale().y, 2, 1e-3);
  EXPECT_TRUE(text->visible());
  EXPECT_EQ(done, 0);
  // 21 frames make 2.1 s, so rounding in the summed steps cannot leave the transition just short
  // of its end.
  stepFrames(6, DT);
  EXPECT_EQ(done, 1);
  EXPECT_FALSE(t->playing());
  EXPECT_NEAR(text->offset().y, -100, 1e-3);
  EXPECT_NEAR(text->alpha(), 0, 1e-3);
  EXPECT_FALSE(text->visible());
  EXPECT_EQ(text->position(), glm::vec2(100, 800)) << "the layout is untouched";
  stepFrames(10, DT);
  EXPECT_EQ(done, 1);
}

TEST_F(UiTransition, RepeatsStopsAndRestarts) {
  Transition* t = hud->getTransition("文字动效");
  int done = 0;
  t->play([&] { ++done; }, 2);
  stepFrames(30, DT);
  EXPECT_TRUE(t->playing()) << "3 s into two rounds of 2 s";
  EXPECT_NEAR(text->offset().y, -100, 1e-3);
  // Up to 4.1 s, past the 4 s both rounds take; the callback runs once for the whole play, not
  // once a round.
  stepFrames(11, DT);
  EXPECT_EQ(done, 1);

  t->play([&] { ++done; });
  stepFrames(5, DT);
  t->stop();
  EXPECT_NEAR(text->alpha(), 0, 1e-3) << "stopped at the end pose";
  EXPECT_EQ(done, 1) << "stopping does not complete";
  t->play([&] { ++done; });
  t->stop(false, true);
  EXPECT_EQ(done, 2) << "unless asked to";

  // Played again from its own completion, as a looping effect does.
  t->play([&] {
    // done goes from 2 to 3 and replays, then to 4 with a callback that does not, so the chain
    // ends after 4 s.
    if (++done < 4) t->play([&] { ++done; });
  });
  stepFrames(50, DT);
  EXPECT_EQ(done, 4);
  EXPECT_EQ(Transition::playingCount(), 0u);
}

TEST_F(UiTransition, ScreenTransitionsRunThroughAPauseAndOthersWait) {
  engine::Time::setTimeScale(0);
  Transition* floatText = hud->getTransition("文字动效");
  Transition* slow = hud->getTransition("慢");
  floatText->play();
  stepFrames(5, DT);
  EXPECT_NEAR(text->offset().y, 0, 1e-3) << "off the screen: scaled time, which stands still";

  // floatText is not played again: the same run, still at its start, changes to real time on
  // joining the root.
  GRoot::inst().addChild(hud);
  slow->play();
  stepFrames(5, DT);
  EXPECT_NEAR(text->offset().y, -50, 1e-3) << "on the screen: real time";
  EXPECT_NEAR(hud->alpha(), 1, 1e-3) << "set to follow the time scale";
  engine::Time::setTimeScale(1);
  stepFrames(5, DT);
  EXPECT_NEAR(hud->alpha(), 0.75, 1e-3);
}

TEST_F(UiTransition, APageCanPlayOneAndAGoneTreeStopsItsOwn) {
  hud->getController("c1")->setSelectedIndex(1);
  EXPECT_TRUE(hud->getTransition("文字动效")->playing());
  EXPECT_EQ(Transition::playingCount(), 1u);
  text = nullptr;
  hud.reset();
  EXPECT_EQ(Transition::playingCount(), 0u);
  stepFrames(3, DT);
}
