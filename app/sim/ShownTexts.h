#pragma once
// Every text a player could read during a run, for the checks of the language: the texts of
// the shown screen trees and of the panels drawn in the world (plates, labels, countdowns),
// as they are displayed (translated), each once.
#include <nlohmann/json.hpp>
#include <set>
#include <string>

class ShownTexts {
 public:
  /// Adds what is shown now.
  void sample();
  /// The texts in code-point order.
  [[nodiscard]] nlohmann::ordered_json json() const;

 private:
  std::set<std::string> texts_;
};
