#pragma once
// The page's options for the picture and for reaching a scene to look at, read from its
// address: ?batch=0 draws one object a draw, none left out (for comparisons). The scene to
// look at is the measured scenes' business (app/web/WebBench.h: ?bench=battle, ?scene=).
// The page's tests also switch batching and hold the game still through exported calls.
class FrameLoop;

namespace web {

/// Applies ?batch to the renderer and keeps the loop for the exported calls.
void applyRenderOptions(FrameLoop& loop);

}  // namespace web
