// Volumes and bodies moved, grown, turned, re-layered and switched at random, frame after
// frame: the enters and leaves must be those of testing every volume against every body
// anew each frame, in the same order (ended contacts first, by volume then body, then begun
// ones), however little or much moved in between.
#include <gtest/gtest.h>

#include <algorithm>
#include <glm/gtc/quaternion.hpp>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "platform/physics/Collider.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {
class TriggerWalk : public TestWorld {
 protected:
  using Pair = std::pair<std::size_t, std::size_t>;  // volume, body

  void SetUp() override {
    TestWorld::SetUp();
    Probe::events.clear();
    // One volume hangs under a carrier, so that it also moves when only its parent does.
    carrier_ = world().createObject("carrier");
    for (int i = 0; i < 4; ++i) {
      GameObject* o = world().createObject("T" + std::to_string(i), i == 3 ? carrier_ : nullptr);
      engine::Collider* c = nullptr;
      if (i % 2 == 0) {
        auto* box = o->addComponent<engine::BoxCollider>();
        box->size = {2, 2, 2};
        c = box;
      } else {
        auto* sphere = o->addComponent<engine::SphereCollider>();
        sphere->radius = 1;
        c = sphere;
      }
      c->isTrigger = true;
      o->addComponent<Probe>()->label = o->name;
      o->setLocalPosition(place());
      triggers_.push_back(c);
    }
    for (int j = 0; j < 6; ++j) {
      GameObject* o = world().createObject("B" + std::to_string(j));
      if (j % 3 == 2) {
        o->addComponent<engine::BoxCollider>()->size = {0.6f, 0.6f, 0.6f};
      } else {
        o->addComponent<engine::SphereCollider>()->radius = 0.4f;
      }
      o->setLocalPosition(place());
      bodies_.push_back(o->getComponent<engine::Collider>());
    }
  }

  glm::vec3 place() { return {coordinate(), 0, coordinate()}; }
  float coordinate() { return static_cast<float>(rng_() % 600) / 100.0f - 3.0f; }
  std::size_t pick(std::size_t n) { return static_cast<std::size_t>(rng_() % n); }

  /// One random change, or none.
  void change() {
    switch (rng_() % 10) {
      case 0:
        bodies_[pick(bodies_.size())]->gameObject().setLocalPosition(place());
        break;
      case 1: {
        GameObject& o = bodies_[pick(bodies_.size())]->gameObject();
        glm::vec3 p = o.localPosition();
        p.x += static_cast<float>(rng_() % 5) * 0.25f - 0.5f;
        o.setLocalPosition(p);
        break;
      }
      case 2:
        triggers_[pick(triggers_.size())]->gameObject().setLocalPosition(place());
        break;
      case 3:
        carrier_->setLocalPosition(place() * 0.3f);
        break;
      case 4: {
        engine::Collider* c = triggers_[pick(triggers_.size())];
        c->gameObject().setLocalRotation(
            glm::angleAxis(static_cast<float>(rng_() % 8) * 0.4f, glm::vec3(0, 1, 0)));
        break;
      }
      case 5: {
        engine::Collider* c = triggers_[pick(triggers_.size())];
        float grow = static_cast<float>(1 + rng_() % 4) * 0.75f;
        if (auto* box = dynamic_cast<engine::BoxCollider*>(c)) box->size = {grow, 2, grow};
        if (auto* sphere = dynamic_cast<engine::SphereCollider*>(c)) sphere->radius = grow * 0.5f;
        break;
      }
      case 6: {
        engine::Collider* c = bodies_[pick(bodies_.size())];
        // Layer 1 only: the volumes, on layer 0, are then out of its reach.
        c->mask = rng_() % 3 == 0 ? 1 << 1 : -1;
        break;
      }
      case 7: {
        std::size_t j = pick(bodies_.size());
        GameObject& o = bodies_[j]->gameObject();
        if (o.activeSelf()) switchedOff_[j] = true;
        o.setActive(!o.activeSelf());
        break;
      }
      case 8:
        for (engine::Collider* c : bodies_) c->gameObject().setActive(true);
        break;
      default:
        break;  // a frame in which nothing changes
    }
  }

  /// Every active volume against every active body, in the lists' order.
  std::vector<Pair> overlapsNow() const {
    std::vector<Pair> out;
    for (std::size_t i = 0; i < triggers_.size(); ++i) {
      const engine::Collider& t = *triggers_[i];
      for (std::size_t j = 0; j < bodies_.size(); ++j) {
        const engine::Collider& b = *bodies_[j];
        if (t.isActiveAndEnabled() && b.isActiveAndEnabled() && t.meets(b) &&
            engine::shapesOverlap(t.worldShape(), b.worldShape())) {
          out.emplace_back(i, j);
        }
      }
    }
    return out;
  }

  std::string event(const char* what, Pair p) const {
    return std::string(what) + " " + bodies_[p.second]->gameObject().name + ":" +
           triggers_[p.first]->gameObject().name;
  }

  std::mt19937 rng_{20261224};
  GameObject* carrier_ = nullptr;
  std::vector<engine::Collider*> triggers_, bodies_;
  std::vector<bool> switchedOff_ = std::vector<bool>(6);  ///< since the last step, per body
};
}  // namespace

TEST_F(TriggerWalk, ContactsAreThoseOfTestingEveryPairEveryFrame) {
  std::vector<Pair> before;
  std::size_t eventsSeen = 0;
  for (int frame = 0; frame < 600; ++frame) {
    int changes = static_cast<int>(rng_() % 3);
    for (int k = 0; k < changes; ++k) change();
    Probe::events.clear();
    stepFrames(1);
    std::vector<Pair> now = overlapsNow();
    std::vector<std::string> expected;
    // A body switched off ends its contacts silently, even when it is back on by the step.
    std::erase_if(before, [&](Pair p) {
      return switchedOff_[p.second] || !bodies_[p.second]->isActiveAndEnabled();
    });
    switchedOff_.assign(bodies_.size(), false);
    for (Pair p : before) {
      if (!std::count(now.begin(), now.end(), p)) expected.push_back(event("leave", p));
    }
    for (Pair p : now) {
      if (!std::count(before.begin(), before.end(), p)) expected.push_back(event("enter", p));
    }
    std::vector<std::string> got;
    for (auto& e : Probe::events) {
      if (e.rfind("enter", 0) == 0 || e.rfind("leave", 0) == 0) got.push_back(e);
    }
    ASSERT_EQ(got, expected) << "frame " << frame;
    eventsSeen += got.size();
    before = std::move(now);
  }
  // The walk is only worth something if contacts came and went often.
  EXPECT_GT(eventsSeen, 100u);
}
