// The scene's frame lists: objects sharing a mesh share a draw, scenery that stays put is
// merged into one, what lies outside the view is left out, see-through things stay far to
// near, and every object is drawn once, batched or not. The draw counts of Game_1 at rest
// and of a 200 v 200 battle stay in the tens, counted without a GPU.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "app/BattleDrill.h"
#include "platform/render/Camera.h"
#include "platform/render/gl/SceneBatch.h"
#include "tests/support/TestWorld.h"
#include "units/Hero.h"

namespace {
using engine::gl::CameraView;
using engine::gl::SceneBatch;

class SceneBatchTest : public TestWorld {
 protected:
  /// The view through the scene's main camera on a phone held upright.
  CameraView view() {
    const engine::Camera* camera = engine::Camera::main();
    EXPECT_NE(camera, nullptr);
    return camera ? CameraView::of(*camera, 390.0f / 844.0f) : CameraView{};
  }
  /// Steps the world and builds its frame, n times.
  void frames(SceneBatch& batch, int n, bool batched = true) {
    for (int i = 0; i < n; ++i) {
      stepFrames(1);
      batch.build(view(), {}, batched);
    }
  }
  /// Every object of the frame: drawn one by one, merged, or left out.
  static int accounted(const SceneBatch& b) {
    return b.drawn() - (b.mergedInstance() >= 0) + b.mergedObjects() + b.culled();
  }
  engine::gl::MeshCache cache{false};
};

TEST(SceneBatchCulling, KeepsWhatCanShowAndDropsWhatLiesWhollyOutside) {
  // A camera at the origin looking along +z, a square view.
  const glm::mat4 viewProjection =
      glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f) *
      glm::lookAtLH(glm::vec3(0), glm::vec3(0, 0, 1), glm::vec3(0, 1, 0));
  glm::vec4 planes[6];
  SceneBatch::planesOf(viewProjection, planes);
  const glm::vec3 lo(-0.5f), hi(0.5f);
  struct Case {
    const char* what;
    glm::mat4 model;
    bool shown;
  };
  const glm::mat4 one(1.0f);
  const Case cases[] = {
      {"ahead", glm::translate(one, {0, 0, 10}), true},
      {"behind", glm::translate(one, {0, 0, -10}), false},
      {"far off to the left", glm::translate(one, {-40, 0, 10}), false},
      {"across the left edge", glm::translate(one, {-6.2f, 0, 10}), true},
      {"past the far plane", glm::translate(one, {0, 0, 120}), false},
      // Stretched along x, its end reaches into the view though its centre is outside.
      {"long, centre outside", glm::scale(glm::translate(one, {-12, 0, 10}), {14, 1, 1}), true},
      {"long, turned away",
       glm::scale(glm::rotate(glm::translate(one, {-12, 0, 10}), glm::radians(90.0f), {0, 1, 0}),
                  {14, 1, 1}),
       false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SceneBatch::inView(planes, lo, hi, c.model), c.shown) << c.what;
}

TEST_F(SceneBatchTest, Game1AtRestTakesFewDrawsAndLeavesNoObjectOut) {
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  SceneBatch single(cache), batched(cache);
  frames(single, 1, false);
  const int objects = single.drawn();
  ASSERT_GT(objects, 60);
  EXPECT_EQ(single.drawCalls(), objects + 1) << "one object a draw, and the shadows";
  EXPECT_EQ(single.culled(), 0);

  // Ten seconds for the opening camera swing; by then the scenery has settled.
  frames(batched, 600);
  EXPECT_EQ(accounted(batched), objects);
  EXPECT_GT(batched.mergedObjects(), 0);
  EXPECT_GT(batched.culled(), 0);
  // The page's UI takes two or three more; the scene keeps well under forty.
  EXPECT_LE(batched.drawCalls(), 30);
  for (const auto& b : batched.opaque()) EXPECT_FALSE(b.mesh->translucent);
}

TEST_F(SceneBatchTest, ABattleOf400SoldiersStaysInTheTensOfDraws) {
  ASSERT_TRUE(world().loadSceneNow("Game_1"));
  stepFrames(2);
  ASSERT_TRUE(Hero::Ptr);
  drill::pitchBattle(200, Hero::Ptr->gameObject().position());
  SceneBatch batched(cache), single(cache);
  frames(batched, 2);
  single.build(view(), {}, false);
  EXPECT_EQ(accounted(batched), single.drawn());
  EXPECT_GT(single.drawCalls(), 1000);
  EXPECT_LE(batched.drawCalls(), 55);

  // Far to near in the see-through list, a batch of several only where neighbours share a
  // mesh.
  const auto& order = batched.translucent();
  for (std::size_t i = 1; i < order.size(); ++i) EXPECT_NE(order[i].mesh, order[i - 1].mesh);
  const auto& inst = batched.instances();
  const glm::vec3 eye = view().position, ahead = view().forward;
  float last = 1e30f;
  for (const auto& b : order) {
    for (int k = b.first; k < b.first + b.count; ++k) {
      const glm::vec3 centre =
          glm::vec3(inst[static_cast<std::size_t>(k)].model *
                    glm::vec4((b.mesh->boundsMin + b.mesh->boundsMax) * 0.5f, 1.0f));
      const float depth = glm::dot(centre - eye, ahead);
      EXPECT_LE(depth, last + 1e-3f);
      last = depth;
    }
  }
}

TEST_F(SceneBatchTest, ScenerySettlesIntoTheMergedMeshAndLeavesItWhenMoved) {
  engine::GameObject* cam = world().createObject("Main Camera");
  cam->addComponent<engine::Camera>();
  cam->setPosition({0, 5, -10});
  cam->lookAt({0, 0, 0});
  auto addBox = [&](const char* name, glm::vec3 at) {
    engine::GameObject* o = world().createObject(name);
    o->addComponent<engine::MeshRenderer>()->parts.push_back({});
    o->setPosition(at);
    return o;
  };
  engine::GameObject* a = addBox("a", {-1, 0, 0});
  addBox("b", {1, 0, 0});
  SceneBatch batch(cache);
  frames(batch, SceneBatch::SETTLE_FRAMES);
  EXPECT_EQ(batch.mergedObjects(), 0) << "not yet settled";
  EXPECT_EQ(batch.opaque().size(), 1u) << "one box mesh, one instanced draw";
  frames(batch, 2);
  ASSERT_EQ(batch.mergedObjects(), 2);
  const auto revision = batch.mergedRevision();
  const std::size_t vertices = batch.merged().size();
  frames(batch, 5);
  EXPECT_EQ(batch.mergedRevision(), revision) << "rebuilt though nothing moved";

  // The two neighbours in view go out as one draw; nothing else is merged.
  ASSERT_EQ(batch.mergedRanges().size(), 1u);
  EXPECT_EQ(batch.mergedRanges()[0].count, static_cast<int>(batch.mergedIndices().size()));

  a->setPosition({-2, 0, 0});
  frames(batch, 1);
  EXPECT_EQ(batch.mergedObjects(), 1);
  EXPECT_EQ(batch.merged().size(), vertices / 2);
  EXPECT_EQ(batch.opaque().size(), 1u) << "the moved box is drawn on its own";
  a->setActive(false);
  frames(batch, 1);
  EXPECT_EQ(batch.opaque().size(), 0u);
  EXPECT_EQ(accounted(batch), 1);
}

TEST_F(SceneBatchTest, MergedSceneryOutOfViewIsLeftOutOfTheDraw) {
  engine::GameObject* cam = world().createObject("Main Camera");
  cam->addComponent<engine::Camera>();
  cam->setPosition({0, 5, -10});
  cam->lookAt({0, 0, 0});
  for (glm::vec3 at : {glm::vec3(-1, 0, 0), glm::vec3(1, 0, 0), glm::vec3(0, 0, -60),
                       glm::vec3(90, 0, 0), glm::vec3(0, 0, 40)}) {
    engine::GameObject* o = world().createObject("box");
    o->addComponent<engine::MeshRenderer>()->parts.push_back({});
    o->setPosition(at);
  }
  SceneBatch batch(cache);
  frames(batch, SceneBatch::SETTLE_FRAMES + 2);
  ASSERT_EQ(batch.mergedObjects(), 5) << "all of it merges, seen or not";
  int drawn = 0;
  for (const auto& r : batch.mergedRanges()) drawn += r.count;
  // The two at the centre and the one ahead; behind the camera and far off to the side, not.
  EXPECT_EQ(drawn, 3 * 36);
  EXPECT_EQ(batch.drawCalls(), static_cast<int>(batch.mergedRanges().size()) + 1)
      << "the scenery in view and the shadows";
  EXPECT_LE(batch.mergedRanges().size(), 2u);
}

TEST_F(SceneBatchTest, MergedSceneryKeepsItsFacesLitFromOutside) {
  engine::GameObject* cam = world().createObject("Main Camera");
  cam->addComponent<engine::Camera>();
  cam->setPosition({0, 5, -10});
  cam->lookAt({0, 0, 0});
  // Turned, stretched, and one of them mirrored: merged in world space, each face's normal
  // must still be its outward one, as the merged triangles are wound.
  for (glm::vec3 scale : {glm::vec3(1, 2, 3), glm::vec3(-1, 2, 3)}) {
    engine::GameObject* o = world().createObject("box");
    engine::MeshPart cylinder;
    cylinder.shape = "cylinder";
    o->addComponent<engine::MeshRenderer>()->parts = {engine::MeshPart{}, cylinder};
    o->setPosition({scale.x * 2, 0, 0});
    o->setRotation(glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 0))));
    o->setLocalScale(scale);
  }
  SceneBatch batch(cache);
  frames(batch, SceneBatch::SETTLE_FRAMES + 2);
  ASSERT_EQ(batch.mergedObjects(), 2);
  const auto& v = batch.merged();
  const auto& at = batch.mergedIndices();
  ASSERT_FALSE(at.empty());
  for (std::size_t i = 0; i + 2 < at.size(); i += 3) {
    const glm::vec3 p = v[at[i]].position, q = v[at[i + 1]].position, r = v[at[i + 2]].position;
    const glm::vec3 out = glm::normalize(glm::cross(q - p, r - p));
    for (std::size_t k = 0; k < 3; ++k) {
      ASSERT_TRUE(glm::all(glm::epsilonEqual(v[at[i + k]].normal, out, 1e-3f)))
          << "triangle " << i / 3 << (p.x < 0 ? " of the mirrored box" : "");
    }
  }
}

}  // namespace
