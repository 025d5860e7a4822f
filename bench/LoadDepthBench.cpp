// Loading a chain of nested objects: the cost must grow linearly with the depth, so a deep
// (or hostile) scene cannot stall a load by building long object paths per object.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"

namespace {
namespace fs = std::filesystem;

std::string chain(long depth) {
  std::string text = R"({"objects":[)";
  for (long i = 0; i < depth; ++i) text += R"({"name":"层","position":[0,1,0],"children":[)";
  text += R"({"name":"底"})";
  for (long i = 0; i < depth; ++i) text += "]}";
  return text + "]}";
}

void BM_LoadDeepChain(benchmark::State& state) {
  fs::path dir =
      fs::temp_directory_path() / ("sanguo-bench-" + std::to_string(std::random_device{}()));
  fs::create_directories(dir / "Scenes");
  std::ofstream(dir / "Scenes" / "Deep.json") << chain(state.range(0));
  engine::AssetStore::setRoot(dir);
  for (auto _ : state) {
    engine::World::get().reset();
    engine::Log::clear();
    benchmark::DoNotOptimize(engine::World::get().loadSceneNow("Deep"));
  }
  engine::World::get().reset();
  state.SetComplexityN(state.range(0));
  std::error_code ec;
  fs::remove_all(dir, ec);
}
}  // namespace

BENCHMARK(BM_LoadDeepChain)
    ->RangeMultiplier(2)
    ->Range(250, 4000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);
