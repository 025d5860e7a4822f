// A swing's flash is kept and shown again rather than copied and destroyed: a kept copy
// must disappear on the very frame that a plain copy with the same timed removal is
// destroyed, come back at its node's origin for the next swing, and only as many copies
// may exist as flashes overlap. A template without a timed removal is left as it was.
// Copies made ahead of a unit's swings are the ones its swings show, so that a first
// swing or two overlapping flashes build nothing in the middle of a fight.
#include <gtest/gtest.h>

#include "platform/assets/SceneLoader.h"
#include "tests/units/UnitFixture.h"
#include "units/攻击特效池.h"

namespace {
using engine::GameObject;
constexpr double FRAME = 1.0 / 60.0;
}  // namespace

class HitEffectPool : public UnitTest {
 protected:
  void SetUp() override {
    UnitTest::SetUp();
    writeAsset("Prefab/测试/闪光.json",
               R"({"name":"闪光","components":[{"type":"TimeObj1","销毁时间":0.3}]})");
    writeAsset("Prefab/测试/常驻.json", R"({"name":"常驻"})");
    node = world().createObject("特效节点");
    node->setLocalPosition({4, 1, 2});
  }
  int copies(bool activeOnly) const {
    int n = 0;
    for (GameObject* c : node->children()) n += !activeOnly || c->activeSelf();
    return n;
  }
  GameObject* node = nullptr;
};

TEST_F(HitEffectPool, AKeptFlashHidesWhenAPlainCopyWouldBeDestroyed) {
  GameObject* plainNode = world().createObject("对照");
  engine::Ref<GameObject> plain = engine::SceneLoader::instantiate("Prefab/测试/闪光", plainNode);
  GameObject* kept = 攻击特效池::显示(*node, "Prefab/测试/闪光");
  ASSERT_NE(kept, nullptr);
  EXPECT_EQ(kept->position(), node->position());
  for (int frame = 0; frame < 60; ++frame) {
    world().step(FRAME);
    ASSERT_EQ(plain.exists(), kept->activeSelf()) << "frame " << frame;
  }
  EXPECT_FALSE(kept->destroying());
}

TEST_F(HitEffectPool, CopiesAreShownAgainAndOnlyOverlappingFlashesAddOne) {
  GameObject* first = 攻击特效池::显示(*node, "Prefab/测试/闪光");
  world().step(FRAME);
  GameObject* second = 攻击特效池::显示(*node, "Prefab/测试/闪光");  // the first still shows
  EXPECT_NE(second, first);
  for (int i = 0; i < 30; ++i) world().step(FRAME);
  EXPECT_EQ(copies(true), 0);
  first->setLocalPosition({9, 9, 9});  // moved while hidden: shown again at the origin
  for (int swing = 0; swing < 10; ++swing) {
    GameObject* again = 攻击特效池::显示(*node, "Prefab/测试/闪光");
    EXPECT_TRUE(again == first || again == second);
    EXPECT_EQ(again->localPosition(), glm::vec3(0.0f));
    for (int i = 0; i < 12; ++i) world().step(FRAME);
  }
  EXPECT_EQ(copies(false), 2);
}

TEST_F(HitEffectPool, ATemplateWithoutTimedRemovalIsCopiedEachTime) {
  GameObject* a = 攻击特效池::显示(*node, "Prefab/测试/常驻");
  world().step(FRAME);
  GameObject* b = 攻击特效池::显示(*node, "Prefab/测试/常驻");
  for (int i = 0; i < 60; ++i) world().step(FRAME);
  EXPECT_NE(a, b);
  EXPECT_EQ(copies(true), 2);
  EXPECT_EQ(攻击特效池::显示(*node, "Prefab/测试/没有"), nullptr);
}

// Copies made ahead cover every flash that can show at once at the swing cadence, so the
// swings that follow never make another; a second call (a revived enemy's mind) adds none.
TEST_F(HitEffectPool, CopiesMadeAheadAreTheOnesTheSwingsShow) {
  struct Row {
    float 间隔;  // seconds between swings
    int 备用;    // copies made ahead
  };
  for (Row row : {Row{1.0f, 1}, Row{0.25f, 2}, Row{0.1f, 4}}) {
    SCOPED_TRACE(row.间隔);
    GameObject* at = world().createObject("节点");
    攻击特效池::备好(*at, "Prefab/测试/闪光", row.间隔);
    攻击特效池::备好(*at, "Prefab/测试/闪光", row.间隔);
    ASSERT_EQ(at->children().size(), static_cast<std::size_t>(row.备用));
    for (GameObject* c : at->children()) EXPECT_FALSE(c->activeSelf());
    auto frames = static_cast<int>(row.间隔 / FRAME + 0.5);
    for (int swing = 0; swing < 8; ++swing) {
      攻击特效池::显示(*at, "Prefab/测试/闪光");
      for (int i = 0; i < frames; ++i) world().step(FRAME);
    }
    EXPECT_EQ(at->children().size(), static_cast<std::size_t>(row.备用));
    world().destroy(at);
  }
}

TEST_F(HitEffectPool, NothingIsMadeAheadOfATemplateThatIsNotKept) {
  攻击特效池::备好(*node, "Prefab/测试/常驻", 1.0f);
  攻击特效池::备好(*node, "Prefab/测试/没有", 1.0f);
  world().step(FRAME);
  EXPECT_EQ(copies(false), 0);
}
