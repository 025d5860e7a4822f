// Resource buildings as shipped: captured by walking in, gatherers bought with food who
// wear down the fields on the building's list and fill its store, one gather at a time;
// the places where a gatherer has nothing to do.
#include <algorithm>
#include <cmath>
#include <string>

#include "economy/野外采集资源.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"
#include "platform/ui/GComponent.h"
#include "platform/ui/UIPanel.h"
#include "tests/workers/WorkersFixture.h"

using engine::GameObject;
using 状态 = 资源建筑工人人工智能::人工智能状态机;

namespace {
// One digit for each node, in the order of the list below, 1 when it is shown. A neutral building
// reads 10100, and a captured one 01011: the captured look, the delivery zone and the worker spot.
std::string 显示(const 资源建筑& b) {
  std::string s;
  for (const auto* node : {&b.默认建筑, &b.占领后建筑, &b.占领区, &b.收货区, &b.造工人节点})
    s += (*node)->activeInHierarchy() ? '1' : '0';
  return s;
}

/// The panel's four numbers as they read on screen: "food/cap workers/cap".
std::string 面板(const 资源建筑& b) {
  engine::ui::GComponent* ui = b._资源建筑界面->getComponent<engine::ui::UIPanel>()->ui();
  auto text = [ui](const char* child) { return ui->getChild(child)->text(); };
  return text("食物当前文本") + "/" + text("食物上限文本") + " " + text("人口当前文本") + "/" +
         text("人口上限文本");
}

// Each entry is read unchecked, so this suits only a list whose fields all still exist.
int 余量(const 资源建筑& b) {
  int left = 0;
  for (const auto& node : b.野外采集资源负责列表) left += node->采集数值;
  return left;
}
}  // namespace

class ResourceBuilding : public WorkersTest {};

TEST_F(ResourceBuilding, CapturedBuildingMakesGatherersWhoWearDownItsFieldsIntoItsStore) {
  士兵& hero = 主角(0, 100);
  资源建筑& farm = 农庄(0);
  stepFrames(1);
  EXPECT_EQ(显示(farm), "10100") << "neutral: default look and capture zone only";
  const int fields = 余量(farm);
  // Without this surplus the store would never overflow, and the final check that the excess is
  // lost would prove nothing.
  ASSERT_GT(fields, farm.最大食物) << "the fields hold more than the store can keep";

  站到(子(farm, "占领区"));
  离开();
  EXPECT_TRUE(farm.已占领);
  EXPECT_EQ(显示(farm), "01011");
  EXPECT_EQ(farm._资源建筑界面->最大食物, farm.最大食物);
  EXPECT_EQ(farm._资源建筑界面->最大工人, farm.最大造工人数);

  站到(&farm._资源建筑造工人触发器->gameObject());
  // Allows a tenth of a second per unit of food for the full set of workers: a price of 10 and a
  // cap of 3 would give 3 s, plus one to spare.
  等待(farm.每个工人需要食物数量 * farm.最大造工人数 * 0.1 + 1);
  离开();
  EXPECT_EQ(farm.当前存在工人数, farm.最大造工人数);
  EXPECT_EQ(hero.食物, 100 - farm.每个工人需要食物数量 * farm.最大造工人数)
      << "at the cap the spot lets the hero keep the rest";
  EXPECT_FALSE(farm.造工人节点->activeInHierarchy());
  const glm::vec3 spawn = farm.生成工人位置->position();
  for (const 资源建筑工人人工智能* g : 采集工人()) {
    // Gatherers are scattered on both axes, at least 0.5 and at most 1.2 from the point on each,
    // so the sign of the offset is ignored.
    const float dx = std::abs(g->初始位置.x - spawn.x), dz = std::abs(g->初始位置.z - spawn.z);
    EXPECT_TRUE(dx >= 0.5f && dx <= 1.2f && dz >= 0.5f && dz <= 1.2f)
        << "spawned at " << dx << ", " << dz << " off the spawn point";
  }

  // Until the store is full every unit taken from the fields is carried or stored.
  bool kept = true;
  ASSERT_TRUE(stepUntil(
      [&] {
        int carried = 0;
        for (const 资源建筑工人人工智能* g : 采集工人()) carried += g->背包当前量;
        // The sum is compared only below the cap, because a delivery into a full store loses food.
        // The run ends with the first delivery, and that frame is checked too.
        if (farm.当前存在食物数 < farm.最大食物)
          kept = kept && fields - 余量(farm) == farm.当前存在食物数 + carried;
        return farm.当前存在食物数 > 0;
      },
      30));
  EXPECT_TRUE(kept);

  ASSERT_TRUE(stepUntil(
      [&] {
        // Empty fields alone are not enough, as the last loads may still be on their way. Once
        // every gatherer is looking for a field again, those loads have been handed over.
        if (余量(farm) > 0) return false;
        for (const 资源建筑工人人工智能* g : 采集工人())
          if (g->当前状态() != 状态::查找可用野外采集资源点) return false;
        return true;
      },
      180));
  EXPECT_EQ(farm.当前存在食物数, farm.最大食物) << "what the store cannot hold is lost";
  for (const auto& node : farm.野外采集资源负责列表) {
    EXPECT_FALSE(node->原始模型->activeInHierarchy()) << node->gameObject().name << " spent";
  }
  // Gives the panel a frame to show the final numbers.
  stepFrames(1);
  EXPECT_EQ(面板(farm), std::to_string(farm.最大食物) + "/" + std::to_string(farm.最大食物) + " " +
                            std::to_string(farm.最大造工人数) + "/" +
                            std::to_string(farm.最大造工人数));
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(ResourceBuilding, AGathererTakesOnePortionAtATimeAndGoesHomeOnlyWhenFull) {
  struct Case {
    const char* what;
    std::vector<int> nodes;  ///< 采集数值 of each field on the list; -1: a field already gone
    int portion, capacity, store, storage;
    const char* loads;  ///< the load after each change, up to the first delivery
    std::vector<int> nodesAfter;
    int storeAfter;
  };
  // In the first case portions of 3 drain the field of 7 as 3, 3 and 1, then the next field gives
  // 3 to fill the pack, leaving 47. In the second, three portions of 4 take 12 from the field (50
  // to 38) though the pack stops at 10, so 2 are lost. In the third, 95 in store plus a load of 10
  // stops at 100.
  const Case cases[] = {
      {"a spent field sends it to the next, not home",
       {7, 50},
       3,
       10,
       0,
       100,
       "3 6 7 10 0",
       {0, 47},
       10},
      {"a portion past the capacity is cut", {50}, 4, 10, 0, 100, "4 8 10 0", {38}, 10},
      {"the store keeps no more than its storage", {50}, 5, 10, 95, 100, "5 10 0", {40}, 100},
      {"empty and gone fields are passed over",
       {0, -1, 20},
       5,
       10,
       0,
       100,
       "5 10 0",
       {0, -1, 10},
       10},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    资源建筑& b = 资源建筑at(0);
    std::vector<engine::Ref<GameObject>> fields;
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
      GameObject* o = engine::SceneLoader::instantiate("Prefab/资源建筑/麦田");
      o->setPosition(glm::vec3(-6, 0, 3.0f * static_cast<float>(i)));
      auto* node = o->getComponent<野外采集资源>();
      // A field marked -1 gets 0 here and is destroyed below, but its entry stays on the list for
      // the gatherer to pass over.
      node->采集数值 = std::max(c.nodes[i], 0);
      b.野外采集资源负责列表.emplace_back(node);
      fields.emplace_back(o);
      if (c.nodes[i] < 0) world().destroy(o);
    }
    stepFrames(1);
    b.占领();
    b.当前存在食物数 = c.store;
    b.最大食物 = c.storage;
    b.生成工人();
    // The first gatherer is this case's own only because each case removes its gatherer at the
    // end.
    资源建筑工人人工智能& g = *采集工人().at(0);
    // These are set before another frame runs, so they already hold for the first gather.
    g.每次采集的量 = c.portion;
    g.背包最大容量 = c.capacity;
    g.单次采集时间 = 0.2f;
    g.间隔时间 = 0.2f;

    std::string loads;
    int last = 0;
    ASSERT_TRUE(stepUntil(
        [&] {
          // The load is sampled once per frame, so two changes within one frame would be recorded
          // as one.
          if (g.背包当前量 != last) {
            last = g.背包当前量;
            loads += (loads.empty() ? "" : " ") + std::to_string(last);
          }
          // A changed store marks the first delivery, so every case needs a store with room left
          // in it.
          return b.当前存在食物数 != c.store;
        },
        60));
    if (g.背包当前量 == 0 && last != 0) loads += " 0";
    EXPECT_EQ(loads, c.loads);
    for (std::size_t i = 0; i < c.nodes.size(); ++i) {
      if (c.nodesAfter[i] < 0) continue;
      EXPECT_EQ(fields[i]->getComponent<野外采集资源>()->采集数值, c.nodesAfter[i])
          << "field " << i;
    }
    EXPECT_EQ(b.当前存在食物数, c.storeAfter);
    // Removing the building may take its gatherers with it: hold the gatherer by handle.
    engine::Ref<GameObject> worker(&g.gameObject());
    world().destroy(&b.gameObject());
    if (worker) world().destroy(worker.get());
    for (const auto& o : fields) {
      if (o) world().destroy(o.get());
    }
    stepFrames(1);
  }
  EXPECT_EQ(errorCount(), 0);
}

TEST_F(ResourceBuilding, AGathererWithNothingToWorkWaits) {
  struct Case {
    const char* what;
    bool field, point, removeWhileGathering;
    状态 state;
  };
  const Case cases[] = {
      {"an empty list keeps it looking", false, false, false, 状态::查找可用野外采集资源点},
      {"a field without a gathering point keeps it waiting", true, false, false, 状态::去采集点},
      {"a field gone under it sends it looking again", true, true, true,
       状态::查找可用野外采集资源点},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    资源建筑& b = 资源建筑at(0);
    GameObject* field = nullptr;
    if (c.field) {
      field = engine::SceneLoader::instantiate("Prefab/资源建筑/麦田");
      field->setPosition(glm::vec3(-6, 0, 0));
      auto* node = field->getComponent<野外采集资源>();
      // The field stays on the list with food in it but offers no place to stand, so the gatherer
      // picks it and gets no further.
      if (!c.point) node->工人采集点.reset();
      b.野外采集资源负责列表.emplace_back(node);
    }
    stepFrames(1);
    b.占领();
    b.生成工人();
    资源建筑工人人工智能& g = *采集工人().at(0);
    if (c.removeWhileGathering) {
      ASSERT_TRUE(stepUntil([&] { return g.当前状态() == 状态::采集中; }, 20));
      world().destroy(field);
      // Cleared so that the clean-up below does not destroy the field a second time.
      field = nullptr;
    }
    // Long enough to show that the state lasts and is not just passed through.
    stepFrames(300);
    EXPECT_EQ(g.当前状态(), c.state);
    EXPECT_EQ(g.背包当前量, 0);
    engine::Ref<GameObject> worker(&g.gameObject());
    world().destroy(&b.gameObject());
    if (worker) world().destroy(worker.get());
    if (field) world().destroy(field);
    stepFrames(1);
  }
}

TEST_F(ResourceBuilding, AMissingWorkerTemplateIsReportedOnce) {
  资源建筑& b = 资源建筑at(0);
  b.生成的工人.path = "Prefab/资源建筑/没有这个";
  stepFrames(1);
  b.占领();
  b.生成工人();
  // The second call fails the same way and must add no second report, while the worker count still
  // rises.
  b.生成工人();
  stepFrames(1);
  EXPECT_EQ(b.当前存在工人数, 2) << "the price was paid either way";
  EXPECT_TRUE(采集工人().empty());
  EXPECT_EQ(timesLogged("没有这个"), 1);
}
