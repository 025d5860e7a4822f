/*
 * Clears process-wide state piece by piece, because benchmarks sharing one process would otherwise
 * inherit it.
 */
#include "bench/BenchWorld.h"

#include "core/GameGlobal.h"
#include "platform/assets/AssetStore.h"
#include "platform/log/Log.h"
#include "platform/physics/Physics.h"
#include "platform/scene/Random.h"
#include "platform/scene/World.h"
#include "platform/tween/Tween.h"

namespace bench {

void freshWorld() {
  engine::World::get().reset();
  engine::Physics::clear();
  engine::Tween::clearAll();
  engine::Log::clear();
  engine::Log::setEcho(false);
  engine::Random::seed(1);
  GameGlobal::resetForNewRun();
  // Set on each call, since the deep chain benchmark leaves the root on a folder it deletes.
  engine::AssetStore::setRoot(SANGUO_ASSET_DIR);
}

}  // namespace bench
