#pragma once
// A pitched battle set in the scene that is loaded: two lines of soldiers, one friendly, one
// of enemy camps, placed around the hero and sent at each other, then run a few seconds of
// fixed steps until they are in melee. For looking at and measuring a battle's frame where
// no play-through reaches one quickly (the page's ?scene=battle).

/// Places `side` soldiers on each side and runs `closeInSteps` steps of 1/60 s; false when
/// the scene has no hero to place them by.
bool pitchBattleAroundHero(int side, int closeInSteps);
