// World values are kept between reads, so a write anywhere along the parent chain, through
// a setter or straight into a local field, must show in the next read of every descendant
// and of what colliders and obstacles derive from it. Each case writes into a chain whose
// values were all read before, then compares it with a twin chain built fresh with the same
// local values: the same bits, or a stale value was kept.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <glm/gtc/quaternion.hpp>
#include <utility>

#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;

namespace {
struct Chain {
  GameObject* root;
  GameObject* mid;
  GameObject* leaf;
  engine::BoxCollider* box;
  engine::SphereCollider* sphere;
  engine::NavObstacle* obstacle;
};

template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

bool sameShape(const engine::WorldShape& a, const engine::WorldShape& b) {
  return a.box == b.box && sameBits(a.center, b.center) && sameBits(a.axes, b.axes) &&
         sameBits(a.halfExtents, b.halfExtents) && sameBits(a.radius, b.radius);
}

class TransformCache : public TestWorld {
 protected:
  Chain build(const std::string& name) {
    Chain c{};
    c.root = world().createObject(name);
    c.mid = world().createObject("mid", c.root);
    c.leaf = world().createObject("leaf", c.mid);
    c.root->localPosition = {1, 2, 3};
    c.mid->localRotation = glm::angleAxis(0.5f, glm::vec3(0, 1, 0));
    c.mid->localScale = {2, 1, 2};
    c.leaf->localPosition = {0.5f, 0, -1};
    c.box = c.leaf->addComponent<engine::BoxCollider>();
    c.box->size = {1, 2, 3};
    c.sphere = c.leaf->addComponent<engine::SphereCollider>();
    c.obstacle = c.leaf->addComponent<engine::NavObstacle>();
    return c;
  }

  /// A chain never read before, with the same parents' and locals' values as `c`.
  Chain twinOf(const Chain& c) {
    Chain t = build("twin");
    if (c.root->parent()) t.root->setParent(c.root->parent(), false);
    for (auto [from, to] : {std::pair{c.root, t.root}, {c.mid, t.mid}, {c.leaf, t.leaf}}) {
      to->localPosition = from->localPosition;
      to->localRotation = from->localRotation;
      to->localScale = from->localScale;
    }
    t.box->size = c.box->size;
    t.box->center = c.box->center;
    t.sphere->radius = c.sphere->radius;
    t.sphere->center = c.sphere->center;
    return t;
  }

  static void readAll(const Chain& c) {
    for (GameObject* o : {c.root, c.mid, c.leaf}) {
      (void)o->position();
      (void)o->rotation();
      (void)o->worldMatrix();
    }
    (void)c.box->worldShape();
    (void)c.sphere->worldShape();
    (void)c.obstacle->placement();
  }

  static void expectSame(const Chain& got, const Chain& want, const std::string& what) {
    for (auto [g, w] : {std::pair{got.mid, want.mid}, {got.leaf, want.leaf}}) {
      EXPECT_TRUE(sameBits(g->position(), w->position())) << what << ": position of " << g->name;
      EXPECT_TRUE(sameBits(g->rotation(), w->rotation())) << what << ": rotation of " << g->name;
      EXPECT_TRUE(sameBits(g->worldMatrix(), w->worldMatrix()))
          << what << ": matrix of " << g->name;
    }
    EXPECT_TRUE(sameShape(got.box->worldShape(), want.box->worldShape())) << what << ": box";
    EXPECT_TRUE(sameShape(got.sphere->worldShape(), want.sphere->worldShape()))
        << what << ": sphere";
    EXPECT_TRUE(sameBits(got.obstacle->placement().position, want.obstacle->placement().position))
        << what << ": obstacle position";
    EXPECT_TRUE(sameBits(got.obstacle->placement().axis, want.obstacle->placement().axis))
        << what << ": obstacle axis";
  }
};

TEST_F(TransformCache, EveryWriteAlongTheChainShowsInTheNextRead) {
  struct Case {
    const char* what;
    std::function<void(const Chain&, GameObject& elsewhere)> write;
  };
  const Case cases[] = {
      {"root moved whole",
       [](const Chain& c, GameObject&) {
         c.root->localPosition = {-4, 0, 9};
       }},
      {"one coordinate of the root",
       [](const Chain& c, GameObject&) { c.root->localPosition.x += 1; }},
      {"middle turned by a component",
       [](const Chain& c, GameObject&) { c.mid->localRotation.y = -c.mid->localRotation.y; }},
      {"middle scaled on one axis",
       [](const Chain& c, GameObject&) { c.mid->localScale.z = 0.25f; }},
      {"leaf placed through the setter",
       [](const Chain& c, GameObject&) {
         c.leaf->setPosition({7, 1, 7});
       }},
      {"leaf turned to look at a point",
       [](const Chain& c, GameObject&) {
         c.leaf->lookAt({0, 0, 0});
       }},
      {"chain moved under a new parent",
       [](const Chain& c, GameObject& elsewhere) { c.root->setParent(&elsewhere, false); }},
      {"the new parent moved",
       [](const Chain& c, GameObject& elsewhere) {
         c.root->setParent(&elsewhere, false);
         (void)c.leaf->position();
         elsewhere.localPosition.y = 5;
       }},
      {"collider sizes and centres",
       [](const Chain& c, GameObject&) {
         c.box->size.y = 8;
         c.box->center = {0, 1, 0};
         c.sphere->radius = 3;
         c.sphere->center.x = -1;
       }},
      {"a zero written over a negative zero",
       [](const Chain& c, GameObject&) {
         c.root->localPosition.x = -0.0f;
         readAll(c);
         c.root->localPosition.x = 0.0f;
       }},
  };
  for (const Case& k : cases) {
    world().reset();
    Chain c = build("chain");
    GameObject* elsewhere = world().createObject("elsewhere");
    elsewhere->localRotation = glm::angleAxis(1.0f, glm::vec3(0, 0, 1));
    readAll(c);
    k.write(c, *elsewhere);
    expectSame(c, twinOf(c), k.what);
  }
}

TEST_F(TransformCache, AReadPassChecksOnceAndAWriteAfterItShows) {
  Chain c = build("chain");
  glm::vec3 first;
  {
    GameObject::TransformReadPass reading;
    first = c.leaf->position();
    EXPECT_TRUE(sameBits(c.leaf->position(), first));
  }
  c.root->localPosition.z = -20;
  {
    GameObject::TransformReadPass reading;
    GameObject::TransformReadPass nested;
    EXPECT_FALSE(sameBits(c.leaf->position(), first)) << "the write between passes was missed";
  }
  expectSame(c, twinOf(c), "after the passes");
}
}  // namespace
