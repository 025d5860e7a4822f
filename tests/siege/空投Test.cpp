// Airdrops with the shipped crates: the 3 s fall with the camera rig looking at the drop,
// the opened crate on the ground, and the supply pop-up whose claims leave exactly their gold.
#include <gtest/gtest.h>

#include "core/GameGlobal.h"
#include "input/Lerp.h"
#include "platform/scene/World.h"
#include "siege/场景控制.h"
#include "siege/空投.h"
#include "tests/ui/RewardFixture.h"
#include "units/士兵.h"

using engine::ads::AdOutcome;

namespace {

// Runs airdrops in stepped time, from the start of a drop through the fall and landing to the
// claim in the pop-up. A test sets up the world with make(), adds a drop controller through
// control(), starts drops on it and steps past the fall. A falling crate is looked up by its
// object name, while crates() finds crates by component and stays empty until one has landed.
class AirdropTest : public RewardTest {
 protected:
  场景控制& control(glm::vec3 from) {
    world().createObject("场景");
    auto* c = world().createObject("场景控制")->addComponent<场景控制>();
    c->空投 = {"Prefab/空投/空投"};
    c->空投展开 = {"Prefab/空投/空投展开"};
    c->空投初始位置 = from;
    return *c;
  }
  [[nodiscard]] std::vector<空投*> crates() { return world().findObjectsOfType<空投>(); }
};

TEST_F(AirdropTest, ACrateFallsInThreeSecondsWithTheRigLookingAtIt) {
  make();
  auto* rig = world().createObject("相机移动")->addComponent<Lerp>();
  rig->target = hero;
  场景控制& c = control({4, 25, 6});
  frames(1);
  ASSERT_EQ(场景控制::Ptr.get(), &c);
  c.空投开始();
  seconds(1);
  // Moving the start point while the first crate is falling must not shift that crate: it still
  // has to land at x 4, z 6.
  c.空投初始位置 = {-4, 25, 8};
  c.空投开始();
  // 2.9 s into the first fall and 1.9 s into the second, so neither crate is down; the next 0.2 s
  // lands only the first.
  seconds(1.9);
  EXPECT_TRUE(GameGlobal::开始空投);
  EXPECT_EQ(GameGlobal::空投位置, glm::vec3(-4, 0, 8)) << "the last drop's point";
  EXPECT_EQ(rig->targetPosition(), GameGlobal::空投位置);
  EXPECT_TRUE(crates().empty());
  seconds(0.2);
  EXPECT_FALSE(GameGlobal::开始空投)
      << "the first landing turns the rig back, the second still falls";
  ASSERT_EQ(crates().size(), 1u);
  EXPECT_NEAR(crates()[0]->position().x, 4, 1e-4);
  EXPECT_NEAR(crates()[0]->position().y, 场景控制::展开高度, 1e-4);
  EXPECT_NEAR(crates()[0]->position().z, 6, 1e-4);
  seconds(1);
  EXPECT_EQ(crates().size(), 2u);
  EXPECT_EQ(world().find("空投"), nullptr) << "no falling crate is left";
}

// A long game's unclaimed crates must not pile up without end; the newest ones stay.
TEST_F(AirdropTest, UnclaimedCratesAreCappedOldestFirst) {
  make();
  场景控制& c = control({0, 25, 6});
  frames(1);
  for (int i = 0; i < 5; ++i) {
    c.空投初始位置 = {static_cast<float>(i), 25, 6};
    c.空投开始();
    seconds(场景控制::下落时间 + 0.1);
  }
  std::vector<空投*> lying = crates();
  ASSERT_EQ(lying.size(), 场景控制::最多未领空投);
  // Drops land at x 0 to 4 in turn, so the 1.5 bound rejects the first two and lets 2, 3 and 4
  // pass.
  for (const 空投* crate : lying) EXPECT_GE(crate->position().x, 1.5f) << "an old one stayed";
}

TEST_F(AirdropTest, AFallingCrateHangsInTheAirWhileAVideoPlays) {
  make();
  control({0, 25, 6}).空投开始();
  seconds(1);
  engine::GameObject* falling = world().find("空投");
  ASSERT_NE(falling, nullptr);
  const float height = falling->position().y;
  click("坐骑商务");
  // Far longer than the roughly 2 s of fall left, so a crate that kept falling would have landed.
  seconds(10);
  EXPECT_EQ(falling->position().y, height);
  EXPECT_TRUE(GameGlobal::开始空投);
  host->decide(AdOutcome::Finish);
  seconds(8);
  EXPECT_FALSE(GameGlobal::开始空投);
  EXPECT_EQ(crates().size(), 1u);
}

TEST_F(AirdropTest, TouchingTheCrateOpensThePopUpAndAClaimLeavesExactlyItsGold) {
  struct Row {
    const char* button;
    int gold;
  };
  for (const Row& row : {Row{"正常领取", 10}, Row{"高级领取", 20}}) {
    SCOPED_TRACE(row.button);
    // The gold is checked as a total, so one row's claim must not carry into the next.
    fresh();
    make();
    control({0, 25, 6}).空投开始();
    seconds(3.2);
    ASSERT_EQ(crates().size(), 1u);
    hero->setPosition({0, 0, 6});
    frames(2);
    EXPECT_EQ(page("弹窗"), 3);
    EXPECT_EQ(page("轮播"), 0);
    EXPECT_EQ(calls("createBanner"), 1);
    EXPECT_EQ(calls("createCustom"), 2);
    click(row.button);
    EXPECT_TRUE(host->liveAdverts().size() == 1u) << "only the video is left";
    host->decide(AdOutcome::Finish);
    seconds(6);
    EXPECT_TRUE(crates().empty());
    EXPECT_EQ(unit(hero).金币, row.gold);
    // The page reads 0 while the pop-up hides the carousel, so carousel index 0 shows as 1.
    EXPECT_EQ(page("轮播"), hud->carouselIndex() + 1) << "the carousel is back";
  }
}

}  // namespace
