// Typed signals with connections owned by their listeners: a listener that goes stops
// hearing, changes to the listeners during an emit are safe, and either side may go first.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/scene/Signal.h"

using engine::ScopedConnection;
using engine::Signal;

TEST(SignalTest, ListenersHearInOrderUntilTheirConnectionGoes) {
  Signal<const std::string&, int> said;
  said.emit("nobody listens", 0);  // no listener is fine
  std::vector<std::string> heard;
  ScopedConnection first = said.connect(
      [&](const std::string& s, int n) { heard.push_back("1:" + s + std::to_string(n)); });
  {
    ScopedConnection second =
        said.connect([&](const std::string& s, int) { heard.push_back("2:" + s); });
    EXPECT_TRUE(second.connected());
    EXPECT_EQ(said.listenerCount(), 2u);
    said.emit("a", 1);
  }
  EXPECT_EQ(said.listenerCount(), 1u) << "the scope's connection disconnected on exit";
  said.emit("b", 2);
  ScopedConnection moved = std::move(first);
  EXPECT_FALSE(first.connected());  // NOLINT(bugprone-use-after-move): moved from reads as idle
  said.emit("c", 3);
  moved.disconnect();
  said.emit("d", 4);
  EXPECT_EQ(heard, (std::vector<std::string>{"1:a1", "2:a", "1:b2", "1:c3"}));
  EXPECT_EQ(said.listenerCount(), 0u);
}

TEST(SignalTest, ChangesToTheListenersDuringAnEmitAreSafe) {
  struct Case {
    const char* name;
    // What the first of three listeners does when it hears the signal.
    int action;
    std::vector<int> firstEmit;
    std::vector<int> secondEmit;
  };
  enum { DROP_SELF, DROP_NEXT, CONNECT_NEW, EMIT_AGAIN };
  const Case cases[] = {
      {"drops itself", DROP_SELF, {1, 2, 3}, {2, 3}},
      {"drops the next one", DROP_NEXT, {1, 3}, {1, 3}},
      {"connects a new one, heard from the next emit", CONNECT_NEW, {1, 2, 3}, {1, 2, 3, 4}},
      {"emits again from inside", EMIT_AGAIN, {1, 1, 2, 3, 2, 3}, {1, 1, 2, 3, 2, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Signal<> ping;
    std::vector<int> heard;
    ScopedConnection conns[3];
    std::optional<ScopedConnection> added;
    bool inside = false;
    // A capture large enough to live on the heap, so a listener freed while it runs shows
    // under the address sanitizer.
    auto big = std::make_shared<std::vector<int>>(64, 1);
    conns[0] = ping.connect([&, big] {
      heard.push_back(1);
      switch (c.action) {
        case DROP_SELF:
          conns[0].disconnect();
          break;
        case DROP_NEXT:
          conns[1].disconnect();
          break;
        case CONNECT_NEW:
          if (!added) added = ping.connect([&] { heard.push_back(4); });
          break;
        case EMIT_AGAIN:
          if (!inside) {
            inside = true;
            ping.emit();
            inside = false;
          }
          break;
      }
      if (big->at(63) != 1) heard.push_back(-1);  // reads the capture after a self-drop
    });
    big.reset();
    conns[1] = ping.connect([&] { heard.push_back(2); });
    conns[2] = ping.connect([&] { heard.push_back(3); });
    ping.emit();
    EXPECT_EQ(heard, c.firstEmit);
    heard.clear();
    ping.emit();
    EXPECT_EQ(heard, c.secondEmit);
  }
}

TEST(SignalTest, EitherSideMayGoFirst) {
  int heard = 0;
  ScopedConnection outlives;
  {
    Signal<int> shortLived;
    outlives = shortLived.connect([&](int n) { heard += n; });
    shortLived.emit(2);
  }
  EXPECT_EQ(heard, 2);
  EXPECT_FALSE(outlives.connected()) << "a connection to a signal that is gone reads as idle";
  outlives.disconnect();  // and letting it go is harmless

  // A listener that ends the signal's owner while it is being emitted.
  auto owner = std::make_unique<Signal<>>();
  ScopedConnection c = owner->connect([&] {
    ++heard;
    owner.reset();
  });
  owner->emit();
  EXPECT_EQ(heard, 3);
  EXPECT_FALSE(c.connected());
}
