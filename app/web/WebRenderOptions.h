#pragma once
// The page's options for the picture and for reaching a scene to look at, read from its
// address: ?batch=0 draws one object a draw, none left out (for comparisons);
// ?scene=battle opens Game_1 with a 200 v 200 battle around the hero instead of the title.
// The page's tests also switch batching and hold the game still through exported calls.
class FrameLoop;

namespace web {

/// Applies ?batch to the renderer and keeps the loop for the exported calls.
void applyRenderOptions(FrameLoop& loop);
/// The scene the page opens on ("Login" unless ?scene= names another or "battle"), loaded
/// now, with the battle pitched for ?scene=battle. A scene that cannot be loaded is logged
/// and the title screen opens instead; false when that cannot be loaded either.
bool loadFirstScene();

}  // namespace web
