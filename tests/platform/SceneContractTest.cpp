// The scene semantics the game relies on: hook order, activation, deferred destruction,
// messages, look-ups and scene changes.
#include <gtest/gtest.h>

#include "platform/assets/SceneLoader.h"
#include "tests/platform/Probe.h"
#include "tests/support/TestWorld.h"

using engine::GameObject;
using engine::Ref;

namespace {
/// Receives a message that no object in these tests carries a receiver for.
class RollCall : public engine::Component {
  ENGINE_COMPONENT(RollCall)
 public:
  void 点名() {}
};
}  // namespace

ENGINE_REGISTER(RollCall, engine::Component) {
  // Registering the name is what makes 点名 a known message, so a send that finds no receiver on its
  // way is not taken for a misspelt one.
  t.receiver("点名", &RollCall::点名);
}

namespace {
class SceneContract : public TestWorld {
 protected:
  void SetUp() override {
    // The base fixture is set up first. The event list is static and shared by every Probe, so it
    // must be emptied or one test would see another's events.
    TestWorld::SetUp();
    Probe::events.clear();
  }
  Probe* probe(GameObject& o, const std::string& label) {
    auto* p = o.addComponent<Probe>();
    // The label is set only after addComponent returns, so a hook run inside that call is noted
    // with an empty label. Tests that compare whole event lists clear them first.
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
  // Objects are created in file order, a parent before its child. Off is missing because it starts
  // inactive.
  EXPECT_EQ(creates, (std::vector<std::string>{"create:A", "create:B", "create:C"}));
  ASSERT_EQ(starts.size(), 3u);
  // Events are appended as they happen, so a lower iterator means an earlier event. Both iterators
  // point into the same vector, which must not grow between the two look-ups.
  auto firstStart = std::find(Probe::events.begin(), Probe::events.end(), "start:A");
  auto lastCreate = std::find(Probe::events.begin(), Probe::events.end(), "create:C");
  EXPECT_LT(lastCreate, firstStart);
  // The inactive object is created only once it is first active.
  world().find("A")->setActive(true);
  // Off is picked out of the roots because find sees active objects only.
  GameObject* off = nullptr;
  for (GameObject* r : world().roots()) {
    if (r->name == "Off") off = r;
  }
  ASSERT_NE(off, nullptr);
  EXPECT_TRUE(eventsWith("create:Off").empty());
  off->setActive(true);
  // No frame has passed since setActive, so the create hook ran inside that call; the start hook
  // is checked after the next frame.
  EXPECT_EQ(eventsWith("create:Off").size(), 1u);
  stepFrames(1);
  EXPECT_EQ(eventsWith("start:Off").size(), 1u);
}

TEST_F(SceneContract, TemplateCopyIsCreatedInsideTheCallAndStartsBeforeItsFirstFrame) {
  writeAsset("Prefab/Probe.json", R"({"name":"P","components":[{"type":"Probe","label":"P"}]})");
  GameObject* copy = engine::SceneLoader::instantiate("Prefab/Probe");
  ASSERT_NE(copy, nullptr);
  // The label already reads P in the create event, so the template's fields are filled in before
  // the hook runs.
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"create:P", "enable:P"}));
  stepFrames(1);
  EXPECT_EQ(Probe::events,
            (std::vector<std::string>{"create:P", "enable:P", "start:P", "update:P"}));
}

TEST_F(SceneContract, DestroyedObjectIsUsableUntilFrameEndAndMissingAfterwards) {
  GameObject* parent = world().createObject("Camp");
  GameObject* child = world().createObject("Enemy", parent);
  probe(*child, "E");
  // The refs are taken while the targets exist. After the frame ends only they may be asked, since
  // the raw pointers then dangle.
  Ref<GameObject> parentRef(parent), childRef(child);
  Ref<Probe> probeRef(child->getComponent<Probe>());

  world().destroy(parent);
  EXPECT_TRUE(childRef.exists()) << "destruction waits for the end of the frame";
  stepFrames(1);
  EXPECT_FALSE(parentRef.exists());
  EXPECT_FALSE(childRef.exists());
  EXPECT_FALSE(probeRef.exists());
  EXPECT_EQ(world().find("Enemy"), nullptr);
  // Only the parent was passed to destroy, yet the child's Probe gets its hook, and just once.
  EXPECT_EQ(eventsWith("destroy").size(), 1u);
}

TEST_F(SceneContract, MessagesGoUpTheParentChainAtOnceAndNeedNoReceiver) {
  GameObject* top = world().createObject("Top");
  GameObject* mid = world().createObject("Mid", top);
  GameObject* leaf = world().createObject("Leaf", mid);
  probe(*top, "top");
  probe(*leaf, "leaf");
  Probe::events.clear();
  // Mid has no Probe, so the message passes over it: leaf hears it first, then top. No frame is
  // stepped before the check, so delivery happens within the call.
  leaf->sendMessageUpwards("受伤", 12.5f);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"受伤:leaf", "受伤:top"}));
  EXPECT_FLOAT_EQ(top->getComponent<Probe>()->lastDamage, 12.5f);
  Probe::events.clear();
  leaf->sendMessageUpwards("点名");  // a name some type receives, though nobody here does
  // Sent from mid, the message goes up only; the leaf below must not hear it.
  mid->sendMessageUpwards("受伤", 3.0f);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"受伤:top"}));
}

TEST_F(SceneContract, MessagesSkipComponentsNeverCreatedAndMisspeltNamesAreCaught) {
  GameObject* top = world().createObject("Top");
  probe(*top, "top");
  GameObject* hidden = world().createObject("Hidden", top);
  // This must come before the Probe is added, or the component would be created on an active
  // object.
  hidden->setActive(false);
  probe(*hidden, "hidden");  // its object was never active, so it was never created
  Probe::events.clear();
  // The upward send skips the hidden Probe and still reaches top, while the plain send stays on
  // its own object. Together they leave one event.
  hidden->sendMessageUpwards("受伤", 2.0f);
  hidden->sendMessage("受伤", 2.0f);
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"受伤:top"}));
  EXPECT_EQ(hidden->getComponent<Probe>()->lastDamage, 0.0f);
  EXPECT_EQ(errorCount(), 0);

  // No type at all receives "受上": a slip of the sender's, not a receiver missing here. It
  // is reported once a run, so each run of this test misspells afresh.
  static int runs = 0;
  // The counter outlives the test body, so repeats within one process send 受上1, then 受上2, and each
  // gets its own report.
  const std::string misspelt = "受上" + std::to_string(++runs);
#ifdef NDEBUG
  hidden->sendMessageUpwards(misspelt);
  top->sendMessage(misspelt);
  // Two sends of the same misspelt name, from different objects, log one error.
  EXPECT_EQ(errorCount(), 1);
  EXPECT_TRUE(
      logged("no component type receives the message " + misspelt, engine::LogLevel::Error));
#else
  // Without NDEBUG the send ends the process, so it runs in a death test's child process and the
  // test itself goes on.
  EXPECT_DEATH(top->sendMessage(misspelt), "no component type receives");
#endif
}

TEST_F(SceneContract, ReachingThroughAMissingRefStopsEveryBuild) {
  Ref<Probe> gone(probe(*world().createObject("O"), "o"));
  // The object is reached through the ref while it still exists; the frame step then carries out
  // the destruction.
  world().destroy(&gone->gameObject());
  stepFrames(1);
  ASSERT_FALSE(gone.exists());
  EXPECT_DEATH((void)gone->label, "Ref was dereferenced while its target is missing");
}

TEST_F(SceneContract, LookUpsSeeActiveObjectsOnly) {
  GameObject* a = world().createObject("背景音乐");
  a->tag = "Player";
  probe(*a, "a");
  EXPECT_EQ(world().find("背景音乐"), a);
  EXPECT_EQ(world().findWithTag("Player"), a);
  EXPECT_EQ(world().findObjectsOfType<Probe>().size(), 1u);
  a->setActive(false);
  // The object is only inactive, not destroyed, so the pointer stays valid while each look-up
  // passes it over.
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
  // The first disable and the enable come from the object, the last disable from the component. It
  // is switched off before a frame runs, so no update appears between them.
  EXPECT_EQ(Probe::events, (std::vector<std::string>{"disable:p", "enable:p", "disable:p"}));
}

TEST_F(SceneContract, SceneLoadReplacesTheSceneButKeepsSurvivingObjects) {
  writeAsset("Scenes/First.json", R"({"objects":[{"name":"Stays"},{"name":"Goes"}]})");
  writeAsset("Scenes/Second.json", R"({"objects":[{"name":"New"}]})");
  ASSERT_TRUE(world().loadSceneNow("First"));
  GameObject* stays = world().find("Stays");
  Ref<GameObject> staysRef(stays), goesRef(world().find("Goes"));
  world().keepAcrossScenes(stays);
  // Unlike loadSceneNow, this only asks for the change, so both old objects still exist until the
  // frame is stepped.
  world().loadScene("Second");
  EXPECT_TRUE(goesRef.exists()) << "the change waits for the end of the frame";
  stepFrames(1);
  EXPECT_EQ(world().sceneName(), "Second");
  EXPECT_TRUE(staysRef.exists());
  EXPECT_FALSE(goesRef.exists());
  EXPECT_NE(world().find("New"), nullptr);
}
