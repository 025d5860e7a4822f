// The scene and template loader: the input is laid over the shipped assets both as the
// scene Scenes/Fuzz and as the template Prefab/Fuzz (which it may include, or the shipped
// templates), then loaded as each.
#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/assets/SceneLoader.h"
#include "platform/scene/World.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::useScratchAssets();
  const std::string text = fuzz::textOf(data, size);
  fuzz::writeScratchAsset("Scenes/Fuzz.json", text);
  fuzz::writeScratchAsset("Prefab/Fuzz.json", text);
  engine::World& world = engine::World::get();
  world.reset();
  (void)world.loadSceneNow("Fuzz");
  (void)engine::SceneLoader::instantiate("Prefab/Fuzz");
  world.reset();
  fuzz::clearLog();
  return 0;
}
