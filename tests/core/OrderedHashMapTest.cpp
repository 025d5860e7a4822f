/*
 * Pins what callers of the map rely on: enumeration follows insertion order, a key keeps its first
 * value, and a reference to a value survives later growth.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/common/OrderedHashMap.h"

namespace {

TEST(OrderedHashMap, EnumeratesInInsertionOrderAndNeverReplaces) {
  Common::OrderedHashMap<int, std::string> map;
  // Enough keys, in a scrambled order, to force the hash index to rehash several times.
  std::vector<int> keys;
  // 37 and 200 share no factor, so the 200 keys are distinct and cover -100 to 99, starting -100,
  // -63, -26, 11.
  for (int i = 0; i < 200; ++i) keys.push_back((i * 37) % 200 - 100);
  for (int k : keys) EXPECT_TRUE(map.tryAdd(k, std::to_string(k)));

  EXPECT_FALSE(map.tryAdd(keys.front(), "later"));
  map.getOrAdd(keys.back()) += "!";

  std::vector<int> order;
  for (const auto& [k, v] : map) order.push_back(k);
  EXPECT_EQ(order, keys);
  EXPECT_EQ(*map.find(keys.front()), std::to_string(keys.front()));
  EXPECT_EQ(*map.find(keys.back()), std::to_string(keys.back()) + "!");
  EXPECT_EQ(map.find(1000), nullptr);
}

TEST(OrderedHashMap, ValuesStayPutWhileTheMapGrows) {
  Common::OrderedHashMap<std::string, Common::OrderedHashMap<int, int>> map;
  auto& first = map.getOrAdd("first");
  first.tryAdd(1, 10);
  for (int i = 0; i < 500; ++i) map.getOrAdd("k" + std::to_string(i));
  // Comparing addresses, not contents, shows that 500 insertions did not move the value.
  EXPECT_EQ(&first, map.find("first"));
  EXPECT_EQ(*first.find(1), 10);

  map.clear();
  EXPECT_TRUE(map.empty());
  EXPECT_EQ(map.find("first"), nullptr);
  EXPECT_TRUE(map.getOrAdd("first").empty());
}

}  // namespace
