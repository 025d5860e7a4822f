#pragma once
// A HUD on the shipped screen with a hero, the advert adapter and the simulated host, whose
// frames pump the host as the front ends do. Outcomes come from decide(); without one a
// request waits.
#include <optional>
#include <string>

#include "core/PlayerData.h"
#include "platform/ads/SimulatedAdHost.h"
#include "tests/units/UnitFixture.h"
#include "ui/AdManager.h"
#include "ui/UI_Game.h"

class RewardTest : public UnitTest {
 protected:
  static constexpr double DT = 1.0 / 60.0;

  void SetUp() override;
  void TearDown() override;

  /// A new world for the next row of a table.
  void fresh() {
    TearDown();
    SetUp();
  }
  /// The hero at the origin, the adapter and the HUD, their set-up done.
  void make(engine::ads::AdMode mode = engine::ads::AdMode::Script);
  void frames(int n, double dt = DT);
  void seconds(double s) { frames(static_cast<int>(s / DT + 0.5)); }
  /// Clicks a node of the HUD by path, as a finger would; fails the test when it is hidden.
  void click(const std::string& path);
  [[nodiscard]] engine::ui::GObject* node(const std::string& path) const;
  [[nodiscard]] bool shown(const std::string& path) const;
  [[nodiscard]] std::string text(const std::string& path) const;
  [[nodiscard]] int page(const char* controller) const;
  /// The floating message last shown.
  [[nodiscard]] std::string message() const { return text("文字动效文本"); }
  /// Host calls of an operation ("show", "createBanner", ...).
  [[nodiscard]] int calls(const std::string& op) const;
  /// The player record as the store holds it.
  [[nodiscard]] std::optional<PlayerData> stored() const;
  [[nodiscard]] static bool paused();

  engine::ads::SimulatedAdHost* host = nullptr;
  engine::GameObject* hero = nullptr;
  AdManager* ads = nullptr;
  UI_Game* hud = nullptr;
};
