#pragma once
// Every benchmark starts from the same empty world: no objects, contacts, tweens or log
// lines, the random source on seed 1, the game-wide record as a new run has it, and the
// shipped assets.

namespace bench {

void freshWorld();

}  // namespace bench
