#pragma once
// A fresh world for each test: no objects, time at 0, an empty log and store, the shipped
// assets with a temporary folder of fixtures laid over them.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/World.h"

class TestWorld : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;

  /// Writes a fixture asset (scene, template, table) under the override folder.
  void writeAsset(const std::string& path, const std::string& contents);
  /// Steps n frames of dt seconds.
  void stepFrames(int n, double dt = 1.0 / 60.0);
  /// Whether some log line contains the text (at the given level).
  [[nodiscard]] bool logged(const std::string& text,
                            engine::LogLevel level = engine::LogLevel::Info) const;
  /// Errors written, a recurring one counted each time (the log keeps it as one line).
  [[nodiscard]] int errorCount() const;
  /// How often an error containing the text was written: an error must be reported once,
  /// not per frame.
  [[nodiscard]] int timesLogged(const std::string& text) const;
  /// Length of the longest error line, for errors that must quote only an excerpt.
  [[nodiscard]] std::size_t longestError() const;

  engine::World& world() { return engine::World::get(); }
  std::filesystem::path assetDir_;
  std::filesystem::path saveDir_;
};
