// World values are kept between reads, so a write anywhere along the parent chain, through
// a local or a world setter or a change of parent, must show in the next read of every descendant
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
// A chain is three nested objects with two colliders and an obstacle on the leaf, so that whatever
// the leaf derives depends on both ancestors. The main test builds one, reads everything to fill
// the kept values, applies a single change, and compares the result bit for bit with a twin that
// was built afterwards from the same local values. Reading first is essential: without it nothing
// could be stale. The other tests cover reads inside a TransformReadPass and the global count of
// writes that readers rely on.
struct Chain {
  GameObject* root;
  GameObject* mid;
  GameObject* leaf;
  engine::BoxCollider* box;
  engine::SphereCollider* sphere;
  engine::NavObstacle* obstacle;
};

// Comparing bytes is stricter than ==: 0.0f and -0.0f are equal as floats but differ in the sign
// bit. It suits types made of floats alone, with no padding between them.
template <class T>
bool sameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

// Compared member by member, as a memcmp of the whole struct would also take in any padding bytes.
bool sameShape(const engine::WorldShape& a, const engine::WorldShape& b) {
  return a.box == b.box && sameBits(a.center, b.center) && sameBits(a.axes, b.axes) &&
         sameBits(a.halfExtents, b.halfExtents) && sameBits(a.radius, b.radius);
}

class TransformCache : public TestWorld {
 protected:
  // The middle object has both a turn and an uneven scale, so the leaf's values exercise more than
  // a sum of offsets.
  Chain build(const std::string& name) {
    Chain c{};
    c.root = world().createObject(name);
    c.mid = world().createObject("mid", c.root);
    c.leaf = world().createObject("leaf", c.mid);
    c.root->setLocalPosition({1, 2, 3});
    c.mid->setLocalRotation(glm::angleAxis(0.5f, glm::vec3(0, 1, 0)));
    c.mid->setLocalScale({2, 1, 2});
    c.leaf->setLocalPosition({0.5f, 0, -1});
    c.box = c.leaf->addComponent<engine::BoxCollider>();
    c.box->size = {1, 2, 3};
    c.sphere = c.leaf->addComponent<engine::SphereCollider>();
    c.obstacle = c.leaf->addComponent<engine::NavObstacle>();
    return c;
  }

  /// A chain never read before, with the same parents' and locals' values as `c`.
  Chain twinOf(const Chain& c) {
    Chain t = build("twin");
    // The twin hangs under the very same parent object. Local values are copied only after this,
    // so whatever setParent does to them is overwritten.
    if (c.root->parent()) t.root->setParent(c.root->parent(), false);
    for (auto [from, to] : {std::pair{c.root, t.root}, {c.mid, t.mid}, {c.leaf, t.leaf}}) {
      to->setLocalPosition(from->localPosition());
      to->setLocalRotation(from->localRotation());
      to->setLocalScale(from->localScale());
    }
    // The collider fields are copied as well because one case changes them. No case touches the
    // obstacle's own settings, so build's defaults already match.
    t.box->size = c.box->size;
    t.box->center = c.box->center;
    t.sphere->radius = c.sphere->radius;
    t.sphere->center = c.sphere->center;
    return t;
  }

  // Fills the kept values at every level and in each component that derives from them. The results
  // are dropped; only the reading matters.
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
    // Changes the chain, or the spare object that serves as a new parent in two of the cases.
    std::function<void(const Chain&, GameObject& elsewhere)> write;
  };
  const Case cases[] = {
      {"root moved whole",
       [](const Chain& c, GameObject&) {
         c.root->setLocalPosition({-4, 0, 9});
       }},
      {"one coordinate of the root",
       [](const Chain& c, GameObject&) {
         glm::vec3 v = c.root->localPosition();
         v.x += 1;
         c.root->setLocalPosition(v);
       }},
      {"middle turned by a component",
       [](const Chain& c, GameObject&) {
         glm::quat q = c.mid->localRotation();
         // The middle starts at half a radian about y, so its quaternion has only w and y.
         // Flipping y gives the turn by minus half a radian, still of unit length.
         q.y = -q.y;
         c.mid->setLocalRotation(q);
       }},
      {"middle scaled on one axis",
       [](const Chain& c, GameObject&) {
         glm::vec3 v = c.mid->localScale();
         v.z = 0.25f;
         c.mid->setLocalScale(v);
       }},
      {"leaf placed through the setter",
       [](const Chain& c, GameObject&) {
         // A world setter has to turn its argument into a local position. The twin copies that
         // local value and derives the world position from it, so keeping {7, 1, 7} itself as the
         // world value could differ in the last bits.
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
         // The leaf is read between the two changes, so its values are kept under the new parent
         // before that parent moves. Otherwise the move would go untested, as the change of parent
         // alone would force a fresh result.
         c.root->setParent(&elsewhere, false);
         (void)c.leaf->position();
         {
           glm::vec3 v = elsewhere.localPosition();
           v.y = 5;
           elsewhere.setLocalPosition(v);
         }
       }},
      {"collider sizes and centres",
       [](const Chain& c, GameObject&) {
         // These are plain fields with no setter to announce a change, so worldShape has to notice
         // the new values on its own.
         c.box->size.y = 8;
         c.box->center = {0, 1, 0};
         c.sphere->radius = 3;
         c.sphere->center.x = -1;
       }},
      {"a zero written over a negative zero",
       [](const Chain& c, GameObject&) {
         {
           glm::vec3 v = c.root->localPosition();
           v.x = -0.0f;
           c.root->setLocalPosition(v);
         }
         // Keeps the values derived from the negative zero. The next write differs only in the
         // sign bit, which a check with == would take for no change.
         readAll(c);
         {
           glm::vec3 v = c.root->localPosition();
           v.x = 0.0f;
           c.root->setLocalPosition(v);
         }
       }},
  };
  for (const Case& k : cases) {
    // Objects belong to the world, so each row builds its chain anew after the reset and holds no
    // pointers from the row before.
    world().reset();
    Chain c = build("chain");
    GameObject* elsewhere = world().createObject("elsewhere");
    // With a turn of its own, the spare object changes the chain's world values as soon as the
    // chain hangs under it.
    elsewhere->setLocalRotation(glm::angleAxis(1.0f, glm::vec3(0, 0, 1)));
    readAll(c);
    k.write(c, *elsewhere);
    // The twin is made after the write, so it takes the changed local values and has nothing kept
    // from before.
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
  {
    glm::vec3 v = c.root->localPosition();
    v.z = -20;
    // Written while no pass is open. The root goes from z 3 to z -20, which the next pass has to
    // pick up.
    c.root->setLocalPosition(v);
  }
  {
    GameObject::TransformReadPass reading;
    // Opening a pass within another must not hide the earlier write either.
    GameObject::TransformReadPass nested;
    EXPECT_FALSE(sameBits(c.leaf->position(), first)) << "the write between passes was missed";
  }
  expectSame(c, twinOf(c), "after the passes");
}
// Readers keep what they derive while the count of writes stands still, so every write
// that changes a bit must move it, and one that changes none must not.
TEST_F(TransformCache, TheWriteCountMovesExactlyWhenABitOfATransformChanges) {
  Chain c = build("chain");
  GameObject* elsewhere = world().createObject("elsewhere");
  struct Case {
    const char* what;
    std::function<void()> write;
    bool moves;
  };
  // The rows run in order on one chain and build on each other: the negative zero needs the zero
  // written just before it, and the last row undoes the parent set by the one above.
  const Case cases[] = {
      {"the same position again", [&] { c.root->setLocalPosition(c.root->localPosition()); },
       false},
      {"the same turn again", [&] { c.mid->setLocalRotation(c.mid->localRotation()); }, false},
      {"the same world position", [&] { c.leaf->setPosition(c.leaf->position()); }, false},
      {"a new scale",
       [&] {
         c.mid->setLocalScale({3, 1, 2});
       },
       true},
      {"a zero",
       [&] {
         c.leaf->setLocalPosition({0.0f, 0, -1});
       },
       true},
      {"a negative zero over it",
       [&] {
         c.leaf->setLocalPosition({-0.0f, 0, -1});
       },
       true},
      {"a new parent", [&] { c.root->setParent(elsewhere, false); }, true},
      {"no parent again", [&] { c.root->setParent(nullptr, false); }, true},
  };
  for (const Case& k : cases) {
    // The count is shared by all objects, so it is taken right before each write. Only whether it
    // moved is checked, not by how much.
    std::uint64_t before = GameObject::transformWrites();
    k.write();
    EXPECT_EQ(GameObject::transformWrites() != before, k.moves) << k.what;
  }
}
}  // namespace
