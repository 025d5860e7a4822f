// Gold and food pickups handing the hero what his cap leaves room for: the one-frame
// transfer, the copy of a stack item flying onto his back, the sound and the redraw on
// landing, the rest kept for later, and gold re-homed under the scene when released.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "economy/EconomySignals.h"
#include "economy/金钱.h"
#include "economy/食物.h"
#include "tests/units/UnitFixture.h"
#include "units/Hero.h"

using engine::GameObject;

namespace {
// The hero stands at the origin, so a pickup placed at (2, 0, 0) is 2 units from him.
class Pickup : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    heroObject = spawn("主角", glm::vec3(0));
    stepFrames(1);
    hero = heroObject->getComponent<Hero>();
  }

  /// Copies of the stack item in flight: the hero's own items sit under his packs.
  int flying() const {
    // Only root objects count, and a copy already marked for destruction is left out, so a landed
    // copy no longer counts as flying.
    int n = 0;
    for (GameObject* o : engine::World::get().roots()) n += o->name == "块" && !o->destroying();
    return n;
  }
  static int shown(const std::vector<engine::Ref<GameObject>>& items) {
    int n = 0;
    for (auto& i : items) n += i->activeSelf();
    return n;
  }
  template <class P>
  P* place(int value, glm::vec3 at) {
    GameObject* o = world().createObject("拾取物");
    o->setPosition(at);
    auto* p = o->addComponent<P>();
    p->数值 = value;
    return p;
  }

  GameObject* heroObject = nullptr;
  Hero* hero = nullptr;
  int sounds = 0;
  // The handler writes to sounds through this. Being declared after sounds, the connection is
  // destroyed first, so the counter outlives it.
  engine::ScopedConnection sound_ = EconomySignals::播放音效.connect(
      [this](界面音效 s) { sounds += s == 界面音效::拾取交付货币; });
};
}  // namespace

TEST_F(Pickup, OneTransferTakesWhatTheCapLeavesAndTheStacksFollowOnLanding) {
  struct Case {
    const char* what;
    bool food;
    int value, carried;
    float distance;
    int carriedAfter, left;  // left -1: the pickup is gone
    int copies;
  };
  // The rows assume a cap of 50 gold and 100 food. With 40 gold carried, a pickup of 30 fills the
  // room of 10 and keeps 20. The reach ends somewhere between 2.9 and 3.2 units. A value of 0
  // separates the two kinds: gold stays lying, while food goes and still sends off a copy.
  const Case cases[] = {
      {"gold beyond the room", false, 30, 40, 1, 50, 20, 1},
      {"gold within the room", false, 7, 10, 2.9f, 17, -1, 1},
      {"gold at the cap", false, 30, 50, 1, 50, 30, 0},
      {"gold out of reach", false, 30, 0, 3.2f, 0, 30, 0},
      {"gold of 0 is never taken", false, 0, 0, 1, 0, 0, 0},
      {"food of 0 is taken for nothing", true, 0, 10, 1, 10, -1, 1},
      {"food beyond the room", true, 30, 90, 1, 100, 20, 1},
      {"food at the cap", true, 5, 100, 1, 100, 5, 0},
  };
  auto& body = unit(heroObject);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    body.金币 = c.food ? 0 : c.carried;
    body.食物 = c.food ? c.carried : 0;
    // Brings the shown stack in line with the load just written, so the later counts measure only
    // what the pickup changes.
    hero->刷新模型();
    sounds = 0;
    const auto& stack = c.food ? hero->食物模型列表() : hero->金币模型列表();
    int& carried = c.food ? body.食物 : body.金币;

    engine::Component* p =
        c.food ? static_cast<engine::Component*>(place<食物>(c.value, {c.distance, 0, 0}))
               : place<金钱>(c.value, {c.distance, 0, 0});
    engine::Ref<GameObject> pickup(&p->gameObject());
    stepFrames(1);
    EXPECT_EQ(carried, c.carriedAfter);
    EXPECT_EQ(flying(), c.copies);
    EXPECT_EQ(shown(stack), std::min(c.carried, static_cast<int>(stack.size())))
        << "the stacks wait for the landing";
    stepFrames(1);
    if (c.left < 0) {
      EXPECT_FALSE(pickup);
    } else {
      ASSERT_TRUE(pickup);
      EXPECT_EQ(c.food ? pickup->getComponent<食物>()->数值 : pickup->getComponent<金钱>()->数值,
                c.left);
    }
    EXPECT_EQ(carried, c.carriedAfter) << "one transfer, not one per frame";

    stepFrames(15);  // the flight takes 0.2 s
    EXPECT_EQ(flying(), 0);
    EXPECT_EQ(sounds, c.copies);
    EXPECT_EQ(shown(stack), c.carriedAfter);
    // A rest left lying within reach would be taken in the next row, once the hero's load is
    // reset.
    if (pickup) world().destroy(pickup.get());
    stepFrames(1);
  }
}

TEST_F(Pickup, TheCopyFliesToWhereTheTopOfTheStackWasWhenItSetOff) {
  glm::vec3 top = hero->最高位置->position();
  place<金钱>(3, {2, 0, 0});
  stepFrames(1);
  heroObject->setPosition({0, 0, 5});  // the end point does not follow him
  engine::Ref<GameObject> copy;
  for (GameObject* o : world().roots())
    if (o->name == "块") copy = o;
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->localScale(), glm::vec3(1));
  glm::vec3 last = copy->position();
  // The Ref turns empty when the copy is destroyed, which ends the loop; the limit of 30 frames
  // ends it for a copy that never lands. The last position is read one frame before the copy goes,
  // hence the tolerance of 0.2.
  for (int i = 0; i < 30 && copy; ++i) {
    last = copy->position();
    stepFrames(1);
  }
  EXPECT_FALSE(copy) << "the copy is gone on landing";
  EXPECT_LT(glm::distance(last, top), 0.2f);
}

TEST_F(Pickup, TheRestIsTakenAsSoonAsTheLoadHasRoomAgain) {
  auto& body = unit(heroObject);
  // Room for 10 takes the pickup from 30 to 20. At 45 carried, room for 5 leaves 15, and an
  // emptied load takes those 15 and ends the pickup.
  body.金币 = 40;
  auto* gold = place<金钱>(30, {1, 0, 1});
  engine::Ref<GameObject> pickup(&gold->gameObject());
  stepFrames(2);
  EXPECT_EQ(gold->数值, 20);
  body.金币 = 45;  // paid into a spot
  stepFrames(1);
  EXPECT_EQ(body.金币, 50);
  EXPECT_EQ(gold->数值, 15);
  body.金币 = 0;
  stepFrames(2);
  EXPECT_EQ(body.金币, 15);
  EXPECT_FALSE(pickup);
}

TEST_F(Pickup, ReleasedGoldMovesUnderTheSceneAndOutlivesItsCrate) {
  GameObject* scene = world().createObject("场景");
  scene->setPosition({100, 0, 0});
  GameObject* crate = world().createObject("箱子");
  crate->setPosition({20, 1, 0});
  crate->setLocalScale(glm::vec3(2));
  GameObject* o = world().createObject("金币", crate);
  // The crate's scale of 2 puts the gold at x = 20 + 2 * 1 = 22. It must keep that place under a
  // scene standing at x = 100, so its local position has to change with its parent.
  o->setLocalPosition({1, 0, 0});
  auto* gold = o->addComponent<金钱>();
  gold->数值 = 12;
  glm::vec3 at = o->position();

  gold->创建();
  // The gold must have left the crate by now, since destroying an object takes its children with
  // it.
  world().destroy(crate);
  stepFrames(1);
  ASSERT_TRUE(engine::Ref<GameObject>(o));
  EXPECT_EQ(o->parent(), scene);
  EXPECT_EQ(o->localScale(), glm::vec3(1));
  EXPECT_LT(glm::distance(o->position(), at), 1e-4f);
  EXPECT_EQ(gold->数值, 12);
}
