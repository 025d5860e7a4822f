// The short form of a field table: each name in ENGINE_FIELDS registers the member of that
// name under that name, in order, and serves loading and dumping like the long form.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/reflect/Dump.h"
#include "platform/reflect/Reflect.h"
#include "tests/support/TestWorld.h"

namespace {
class FieldsProbe : public engine::Component {
  ENGINE_COMPONENT(FieldsProbe)
 public:
  int 金币 = 0;
  float speed = 0;
  bool flag = false;
  std::string 名称;
  [[nodiscard]] int hidden() const { return 隐藏_; }

 private:
  int 隐藏_ = 0;
};
}  // namespace

ENGINE_REGISTER(FieldsProbe, engine::Component) {
  ENGINE_FIELDS(t, 金币, speed);
  t.field("别名", &FieldsProbe::flag);  // the long form, for a name that differs
  ENGINE_FIELDS(t, 名称, 隐藏_);
}

namespace {
class ReflectFields : public TestWorld {};
}  // namespace

TEST_F(ReflectFields, ShortFormNamesEachFieldAfterItsMemberInOrder) {
  writeAsset("Scenes/Fields.json", R"({"objects":[{"name":"探针","components":[
    {"type":"FieldsProbe","金币":12,"speed":2.5,"别名":true,"名称":"甲","隐藏_":7}]}]})");
  ASSERT_TRUE(world().loadSceneNow("Fields"));
  auto* probe = world().find("探针")->getComponent<FieldsProbe>();
  ASSERT_NE(probe, nullptr);
  EXPECT_EQ(probe->金币, 12);
  EXPECT_FLOAT_EQ(probe->speed, 2.5f);
  EXPECT_TRUE(probe->flag);
  EXPECT_EQ(probe->名称, "甲");
  EXPECT_EQ(probe->hidden(), 7) << "private members register too";
  EXPECT_EQ(errorCount(), 0);

  engine::Json fields = engine::dumpComponent(*probe)["fields"];
  std::vector<std::string> names;
  for (auto& [name, value] : fields.items()) names.push_back(name);
  EXPECT_EQ(names, (std::vector<std::string>{"金币", "speed", "别名", "名称", "隐藏_"}));
  EXPECT_EQ(fields["金币"], 12);
  EXPECT_EQ(fields["隐藏_"], 7);
}
