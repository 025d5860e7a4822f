// The scene semantics the game relies on: hook order, activation, deferred destruction,
// messages, look-ups and scene changes.
#include <gtest/gtest.h>

#include "platform/assets/SceneLoader.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;

namespace {
class SceneContract : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Probe::events.clear();
  }
  Probe* probe(GameObject& o, const std::string& label) {
    auto* p = o.addComponent<Probe>();
    p->label = label;
    return p;
  }
};

const char* const THREE_OBJECTS = R"({"objects":[
  {"name":"A","components":[{"type":"Probe","label":"A"}]},
  {"name":"B","components":[{"type":"Probe","label":"B"}],
   "children":[{"name":"C","components":[{"type":"Probe","label":"C"}]}]},
  {"name":"Off","active":false,"components":[{"type":"Probe","label":"Off"}]}]})";
}  // namespace

TEST_F(SceneContract, SceneCreationHooksAllRunBeforeAnyFirstFrameHook) {
  writeAsset("Scenes/Three.json", THREE_OBJECTS);
  ASSERT_TRUE(world().loadSceneNow("Three"));
  stepFrames(1);
  auto creates = eventsWith("create"), starts = eventsWith("start");
  EXPECT_EQ(creates, (std::vector<std::string>{"create:A", "create:B", "create:C"}));
  ASSERT_EQ(starts.size(), 3u);
  auto firstStart = std::find(Probe::events.begin(), Probe::events.end(), "start:A");
  auto lastCreate = std::find(Probe::events.begin(), Probe::events.end(), "create:C");
  EXPECT_LT(lastCreate, firstStart);
  // The inactive object is created only once it is first active.
  world().find("A")->setActive(true);
  GameObject* off = nullptr;
  for (GameObject* r : world().roots()) {
    if (r->name == "Off") off = r;
  }
  ASSERT_NE(off, nullptr);
  EXPECT_TRUE(eventsWith("create:Off").empty());
  off->setActive(true);
  EXPECT_EQ(eventsWith("create:Off").size(), 1u);
  stepFrames(1);
  EXPECT_EQ(eventsWith("start:Off").size(), 1u);
}

TEST_F(SceneContract, TemplateCopyIsCreatedInsideTheCallAndStartsBeforeItsFirstFrame) {
  writeAsset("Prefab/Probe.json", R"({"name":"P","components":[{"type":"Probe","label":"P"}]})");
  GameObject* copy = engine::SceneLoader::instantiate("Prefab/Probe");
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"create:P", "enable:P"}));
  stepFrames(1);
  EXPECT_EQ(Probe::events,
            (std::vector<std::string>{"create:P", "enable:P", "start:P", "update:P"}));
}

TEST_F(SceneContract, DestroyedObjectIsUsableUntilFrameEndAndMissingAfterwards) {
  GameObject* parent = world().createObject("Camp");
  GameObject* child = world().createObject("Enemy", parent);
  probe(*child, "E");
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Probe> probeRef(child->getComponent<Probe>());

  world().destroy(parent);
  EXPECT_TRUE(childRef.exists()) << "destruction waits for the end of the frame";
  stepFrames(1);
  EXPECT_FALSE(parentRef.exists());
  EXPECT_FALSE(childRef.exists());
  EXPECT_FALSE(probeRef.exists());
  EXPECT_EQ(world().find("Enemy"), nullptr);
  EXPECT_EQ(eventsWith("destroy").size(), 1u);
}

TEST_F(SceneContract, MessagesGoUpTheParentChainAtOnceAndNeedNoReceiver) {
  GameObject* top = world().createObject("Top");
  GameObject* mid = world().createObject("Mid", top);
  GameObject* leaf = world().createObject("Leaf", mid);
  probe(*top, "top");
  probe(*leaf, "leaf");
  Probe::events.clear();
  leaf->sendMessageUpwards("受伤", 12.5f);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"受伤:leaf", "受伤:top"}));
  EXPECT_FLOAT_EQ(top->getComponent<Probe>()->lastDamage, 12.5f);
  Probe::events.clear();
  leaf->sendMessageUpwards("没有人接收");
  mid->sendMessageUpwards("受伤", 3.0f);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"受伤:top"}));
}

TEST_F(SceneContract, LookUpsSeeActiveObjectsOnly) {
  GameObject* a = world().createObject("背景音乐");
  a->tag = "Player";
  probe(*a, "a");
  EXPECT_EQ(world().find("背景音乐"), a);
  EXPECT_EQ(world().findWithTag("Player"), a);
  EXPECT_EQ(world().findObjectsOfType<Probe>().size(), 1u);
  a->setActive(false);
  EXPECT_EQ(world().find("背景音乐"), nullptr);
  EXPECT_EQ(world().findWithTag("Player"), nullptr);
  EXPECT_TRUE(world().findObjectsOfType<Probe>().empty());
}

TEST_F(SceneContract, InactiveObjectsAndDisabledComponentsGetNoFrameHooks) {
  GameObject* o = world().createObject("O");
  Probe* p = probe(*o, "p");
  stepFrames(1);
  Probe::events.clear();
  o->setActive(false);
  stepFrames(2);
  p->gameObject().setActive(true);
  p->setEnabled(false);
  stepFrames(2);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"disable:p", "enable:p", "disable:p"}));
}

TEST_F(SceneContract, SceneLoadReplacesTheSceneButKeepsSurvivingObjects) {
  writeAsset("Scenes/First.json", R"({"objects":[{"name":"Stays"},{"name":"Goes"}]})");
  writeAsset("Scenes/Second.json", R"({"objects":[{"name":"New"}]})");
  ASSERT_TRUE(world().loadSceneNow("First"));
  GameObject* stays = world().find("Stays");
  Ref<GameObject> staysRef(stays), goesRef(world().find("Goes"));
  world().keepAcrossScenes(stays);
  world().loadScene("Second");
  EXPECT_TRUE(goesRef.exists()) << "the change waits for the end of the frame";
  stepFrames(1);
  EXPECT_EQ(world().sceneName(), "Second");
  EXPECT_TRUE(staysRef.exists());
  EXPECT_FALSE(goesRef.exists());
  EXPECT_NE(world().find("New"), nullptr);
}
