#include "app/FrameLoop.h"

#include <algorithm>
#include <exception>
#include <string>

#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/GRoot.h"

bool FrameLoop::start(const std::filesystem::path& glyphAtlas) {
  return renderer_.init(glyphAtlas);
}

void FrameLoop::cancelPointers() {
  pending_.clear();
  cancelPending_ = true;
}

void FrameLoop::frame(double realSeconds, glm::ivec2 framebuffer) {
  router_.setScreen(glm::vec2(framebuffer));
  if (cancelPending_) {
    router_.cancelAll();
    keys_.clear();
    cancelPending_ = false;
  }
  for (const engine::PointerSample& s : pending_) router_.handle(s);
  pending_.clear();
  keys_.apply(router_.joystick().active());

  try {
    engine::World::get().step(std::clamp(realSeconds, 0.0, MAX_STEP));
  } catch (const std::exception& e) {
    // The simulator stops on this; a player's game logs it and carries on with the next
    // frame rather than vanish.
    engine::Log::error(std::string("a frame failed: ") + e.what());
  }

  lists_.screen.clear();
  lists_.panels.clear();
  engine::ui::collectDrawLists(lists_);
  router_.joystick().appendDrawCommands(lists_.screen);
  renderer_.render(framebuffer, lists_, engine::ui::GRoot::inst().fit());
  ++frames_;
}
