#pragma once
// The page's touches, mouse and keys, turned into the frame loop's pointer samples and
// keyboard stick. Touch handlers claim their events, which keeps the browser from scrolling,
// zooming or making mouse events of them.
class FrameLoop;

namespace web {

/// Listens on the canvas (touch, mouse) and the window (keys, focus) for the page's life.
void installInput(FrameLoop& loop, const char* canvasSelector);

}  // namespace web
