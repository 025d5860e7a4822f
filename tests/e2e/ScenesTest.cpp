// The shipped game scenes read as data: each later scene is a map of its own and not a copy
// of the first, the gates lead from scene to scene and end at the ending, the workers'
// buildings stand where they stay, every later map is fenced, its catapult spot lies off
// the road, and some scene lets a barracks and the catapult tower be demolished.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <nlohmann/json.hpp>
#include <set>
#include <string>
#include <vector>

using Json = nlohmann::json;

namespace {
// A file that cannot be opened records a test failure but still yields an object with an empty
// "objects" list, so the caller runs on to its own checks instead of parsing a dead stream.
Json scene(const std::string& name) {
  std::ifstream in(std::string(SANGUO_ASSET_DIR) + "/Scenes/" + name + ".json");
  EXPECT_TRUE(in.good()) << name;
  return in.good() ? Json::parse(in) : Json::object({{"objects", Json::array()}});
}

// `object` points into the parsed scene, so a Placed is valid only while that Json lives and is
// not changed.
struct Placed {
  std::string name, path;
  double x, z;
  const Json* object;
};

/// Every object written in the scene file, with its world position on the ground (the sum
/// of its ancestors' positions: the scenes do not turn their groups).
void flatten(const Json& list, const std::string& parent, double px, double pz,
             std::vector<Placed>& out) {
  // Each object goes into the list before its children, so the list keeps the file's order and a
  // lookup by path meets the earliest match first.
  for (const Json& o : list) {
    // A missing position counts as the origin. The height, pos[1], is skipped: a child at [1,0,2]
    // under a parent at [10,0,5] lands at x 11, z 7.
    const Json pos = o.value("position", Json::array({0, 0, 0}));
    const double x = px + pos[0].get<double>(), z = pz + pos[2].get<double>();
    // Root objects get no leading slash, so a path reads "投石车阵地/投石车触发点".
    const std::string path =
        parent.empty() ? o.value("name", "") : parent + "/" + o.value("name", "");
    out.push_back({o.value("name", ""), path, x, z, &o});
    if (o.contains("children")) flatten(o["children"], path, x, z, out);
  }
}

/// Points into `s`, which must outlive the list.
std::vector<Placed> objects(const Json& s) {
  std::vector<Placed> out;
  // Indexing a const Json needs the key to exist, which is why the fallback in scene() still
  // carries "objects".
  flatten(s["objects"], "", 0, 0, out);
  return out;
}

// Looks only at components written on the object in the scene file. What an object gets from its
// template is not found here, so null does not prove that the loaded object lacks the component.
const Json* component(const Json& o, const std::string& type) {
  if (!o.contains("components")) return nullptr;
  for (const Json& c : o["components"]) {
    if (c.value("type", "") == type) return &c;
  }
  return nullptr;
}

// When several objects share a path, the first in file order is returned; null when there is none.
const Placed* byPath(const std::vector<Placed>& all, const std::string& path) {
  for (const Placed& p : all) {
    if (p.path == path) return &p;
  }
  return nullptr;
}

// Returns the gate's component rather than the object that carries it, so callers read the gate's
// settings directly.
const Json* gate(const std::vector<Placed>& all) {
  for (const Placed& p : all) {
    if (const Json* g = component(*p.object, "小关卡触发")) return g;
  }
  return nullptr;
}
}  // namespace

TEST(Scenes, LaterScenesAreMapsOfTheirOwnNotCopiesOfTheFirst) {
  std::set<std::string> first;
  // Identity is the name plus the ground position rounded to tenths: a tree "树1" at x 1.23, z -4
  // becomes "树1@12,-40". Small shifts still count as the same object, and height is ignored.
  auto key = [](const Placed& p) {
    return p.name + "@" + std::to_string(std::lround(p.x * 10)) + "," +
           std::to_string(std::lround(p.z * 10));
  };
  // The scene is kept in a named variable because the list points into it; a temporary would be
  // gone before the loop reads the objects.
  const Json one = scene("Game_1");
  for (const Placed& p : objects(one)) first.insert(key(p));
  for (const char* name : {"Game_2", "Game_3"}) {
    SCOPED_TRACE(name);
    const Json s = scene(name);
    std::vector<Placed> all = objects(s);
    // The floor keeps a nearly empty scene from passing the ratio below just because it has little
    // to share.
    ASSERT_GT(all.size(), 100u) << "a whole scene";
    std::size_t same = 0;
    for (const Placed& p : all) same += first.count(key(p));
    // Fewer than a third may match: of 150 objects, 49 shared pass (147 < 150) and 50 fail.
    EXPECT_LT(same * 3, all.size()) << same << " of " << all.size() << " objects as in Game_1";
  }
}

TEST(Scenes, GatesLeadThroughThreeSmallStagesEachToTheEndingAndBackToTheTitle) {
  const std::map<std::string, std::string> next = {
      {"Game_1", "Game_2"}, {"Game_2", "Game_3"}, {"Game_3", "Ending"}};
  // One set gathers the ids of all the scenes, so a general held by two barracks counts once.
  std::set<std::string> generals;
  for (const auto& [name, to] : next) {
    SCOPED_TRACE(name);
    const Json s = scene(name);
    std::vector<Placed> all = objects(s);
    const Json* g = gate(all);
    ASSERT_NE(g, nullptr);
    EXPECT_EQ((*g)["通关跳转场景"], to);
    ASSERT_EQ((*g)["小关卡列表"].size(), 3u);
    for (const Placed& p : all) {
      // The id has to be written as a string in the scene, since converting a Json number to
      // std::string throws.
      if (const Json* b = component(*p.object, "敌方兵营")) generals.insert((*b)["解锁的武将ID"]);
    }
  }
  EXPECT_GE(generals.size(), 7u) << "each scene's barracks hold generals of their own";
  const Json end = scene("Ending");
  std::vector<Placed> ending = objects(end);
  ASSERT_EQ(ending.size(), 1u);
  EXPECT_NE(component(*ending[0].object, "结局"), nullptr);
  EXPECT_NE(component(*ending[0].object, "UIPanel"), nullptr);
}

TEST(Scenes, WorkersBuildingsStandWhereTheyStayUsable) {
  for (const char* name : {"Game_1", "Game_2", "Game_3"}) {
    SCOPED_TRACE(name);
    const Json s = scene(name);
    std::vector<Placed> all = objects(s);
    const Json* g = gate(all);
    ASSERT_NE(g, nullptr);
    // Every small stage but the last is hidden for good once it is passed.
    std::vector<std::string> passing;
    const Json& stages = (*g)["小关卡列表"];
    // Written as i + 1 < size because size is unsigned: size - 1 would wrap around on an empty
    // list. Three stages give the first two.
    for (std::size_t i = 0; i + 1 < stages.size(); ++i) passing.push_back(stages[i]);
    int workers = 0;
    for (const Placed& p : all) {
      // The two buildings are recognised by the template they are made from, so renaming one in
      // the scene does not hide it from this check.
      const std::string tmpl = p.object->value("template", "");
      if (tmpl != "Prefab/资源建筑/农庄" && tmpl != "Prefab/商队/商队建筑") continue;
      ++workers;
      for (const std::string& stage : passing) {
        // rfind with position 0 is a prefix test. The slash ends the stage's name, so a stage "关1"
        // does not match a path under "关10".
        EXPECT_NE(p.path.rfind(stage + "/", 0), 0u) << p.path << " vanishes with " << stage;
      }
    }
    // Without this count, a scene with neither building would pass the loop untouched.
    EXPECT_EQ(workers, 2) << "a farm and a caravan building";
  }
}

TEST(Scenes, LaterMapsAreFencedTheirCatapultSpotIsOffTheRoadAndMoreCanBeDemolished) {
  // The flags span both scenes: it is enough that one of them has such a barracks and one of them
  // such a tower.
  bool barracksDemolished = false, towerDemolished = false;
  for (const char* name : {"Game_2", "Game_3"}) {
    SCOPED_TRACE(name);
    const Json s = scene(name);
    std::vector<Placed> all = objects(s);
    int areas = 0;
    for (const Placed& p : all) {
      const Json* area = component(*p.object, "NavArea");
      if (!area) continue;
      ++areas;
      // These are half sizes, so the whole area must stay under 80 by 100.
      EXPECT_LT((*area)["halfSize"][0].get<double>(), 40) << p.path;
      EXPECT_LT((*area)["halfSize"][1].get<double>(), 50) << p.path;
    }
    EXPECT_EQ(areas, 1) << "one walkable area: the fenced one";
    const Placed* road = byPath(all, "道路");
    const Placed* spot = byPath(all, "投石车阵地/投石车触发点");
    ASSERT_TRUE(road && spot);
    // Only x is compared, using positions that already include those of the parents.
    EXPECT_GT(std::abs(spot->x - road->x), 12)
        << "passing it on the way to the camps asks for a video";
    for (const Placed& p : all) {
      // A building appears in two forms: as a component written in the scene, or as a template
      // instance whose "fields" override some of the component's values. Both have to be read to
      // find every 拆除控制.
      const Json* b = component(*p.object, "建筑");
      const Json* fields = p.object->contains("fields") ? &(*p.object)["fields"] : nullptr;
      std::string kind;
      bool demolishable = false;
      if (b) {
        kind = b->value("_建筑类型", "");
        demolishable = !b->value("拆除控制", "").empty();
      } else if (fields && fields->contains("建筑")) {
        demolishable = !(*fields)["建筑"].value("拆除控制", "").empty();
        // An instance's kind lives in its template, which is not opened here, so only the catapult
        // tower is recognised, by its template path. Other instances still have their control's
        // path checked below.
        kind = p.object->value("template", "") == "Prefab/投石车/投石塔" ? "投石车" : "";
      }
      if (!demolishable) continue;
      // Without b, only the fields branch can have set demolishable, so fields is not null here.
      const std::string control =
          b ? b->value("拆除控制", "") : (*fields)["建筑"].value("拆除控制", "");
      // The control is a path from the scene's root and must name an object written in the scene
      // file.
      EXPECT_NE(byPath(all, control), nullptr) << control;
      // Matches any kind whose name contains 兵营, such as 骑兵兵营.
      barracksDemolished = barracksDemolished || kind.find("兵营") != std::string::npos;
      towerDemolished = towerDemolished || kind == "投石车";
    }
  }
  EXPECT_TRUE(barracksDemolished);
  EXPECT_TRUE(towerDemolished);
}
