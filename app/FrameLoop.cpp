#include "app/FrameLoop.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <exception>
#include <string>

#include "app/replay/Recorder.h"
#include "platform/ads/SimulatedAdHost.h"
#include "platform/log/Log.h"
#include "platform/scene/World.h"
#include "platform/ui/GRoot.h"
#include "platform/ui/ScreenFit.h"
#include "platform/ui/Translations.h"

void FrameLoop::start(const std::filesystem::path& glyphAtlas) {
  renderer_.init(glyphAtlas);
}

void FrameLoop::cancelPointers() {
  pending_.clear();
  cancelPending_ = true;
}

namespace {
// A dark veil over the whole screen, past its edges whatever the window's shape.
engine::ui::DrawCommand screenCover(float opacity) {
  engine::ui::DrawCommand cover;
  cover.position = glm::vec2(-2000.0f);
  cover.size = glm::vec2(engine::ui::DESIGN_WIDTH + 4000.0f, engine::ui::DESIGN_HEIGHT + 4000.0f);
  cover.color = {0.04f, 0.05f, 0.08f, opacity};
  return cover;
}

// One line of large text across the middle of the screen.
engine::ui::DrawCommand centreLine(std::string line) {
  engine::ui::DrawCommand text;
  text.kind = engine::ui::DrawCommand::Kind::Text;
  text.position = {0.0f, engine::ui::DESIGN_HEIGHT / 2 - 40.0f};
  text.size = {engine::ui::DESIGN_WIDTH, 80.0f};
  text.align = engine::ui::TextAlign::Center;
  text.fontSize = 44.0f;
  text.text = std::move(line);
  return text;
}

// A scene load holds the screen for a long frame; this says so over the old scene first.
void drawLoadingCue(std::vector<engine::ui::DrawCommand>& out) {
  out.push_back(screenCover(0.55f));
  // On a pill of its own, so it reads over whatever the scene has in the middle.
  engine::ui::DrawCommand pill;
  pill.position = {engine::ui::DESIGN_WIDTH / 2 - 170.0f, engine::ui::DESIGN_HEIGHT / 2 - 55.0f};
  pill.size = {340.0f, 110.0f};
  pill.color = {0.1f, 0.11f, 0.14f, 0.92f};
  pill.cornerRadius = 55.0f;
  out.push_back(pill);
  out.push_back(centreLine(engine::Translations::translate("加载中…")));
}

#ifndef __EMSCRIPTEN__
// The desktop's stand-in advert: while its video plays it covers the screen and takes every
// touch, and a touch closes it early, as the close button of a host's video does.
engine::ads::SimulatedAdHost* videoStandIn() {
  auto* host = dynamic_cast<engine::ads::SimulatedAdHost*>(&engine::ads::AdHost::get());
  return host && host->videoOnScreen() ? host : nullptr;
}

// Banner and custom adverts as labelled boxes where the game placed them. The stand-in's
// screen is the design canvas, so its units are design pixels.
void drawAdvertBoxes(const engine::ads::SimulatedAdHost& host,
                     std::vector<engine::ui::DrawCommand>& out) {
  for (const engine::ads::AdStyle& box : host.boxesOnScreen()) {
    engine::ui::DrawCommand rect;
    rect.position = {static_cast<float>(box.left), static_cast<float>(box.top)};
    rect.size = {static_cast<float>(box.width), static_cast<float>(box.height)};
    rect.color = {0.95f, 0.95f, 0.9f, 0.92f};
    rect.cornerRadius = 8.0f;
    out.push_back(rect);
    engine::ui::DrawCommand label;
    label.kind = engine::ui::DrawCommand::Kind::Text;
    label.position = rect.position;
    label.size = rect.size;
    label.align = engine::ui::TextAlign::Center;
    label.fontSize = 24.0f;
    label.color = {0.3f, 0.3f, 0.3f, 1.0f};
    label.text = engine::Translations::translate("广告");
    out.push_back(label);
  }
}

void drawVideoStandIn(const engine::ads::SimulatedAdHost& host,
                      std::vector<engine::ui::DrawCommand>& out) {
  out.push_back(screenCover(0.92f));
  out.push_back(centreLine(engine::Translations::format(
      "广告 {0} 秒 · 点击关闭",
      {std::to_string(static_cast<int>(std::ceil(host.videoSecondsLeft())))})));
}
#endif
}  // namespace

void FrameLoop::frame(double realSeconds, glm::ivec2 framebuffer) {
  advance(realSeconds, framebuffer);
  renderer_.render(framebuffer, lists_, engine::ui::GRoot::inst().fit());
}

void FrameLoop::draw(glm::ivec2 framebuffer) {
  renderer_.render(framebuffer, lists_, engine::ui::ScreenFit::forScreen(glm::vec2(framebuffer)));
}

// The samples since the last frame, in design points rounded as a recording keeps them and
// back to this screen's pixels; a drag's later samples within one frame stand for its
// earlier ones, which bounds what a frame records.
void FrameLoop::takePointers() {
  replay::Recorder* recorder = replay::Recorder::active();
  const engine::ui::ScreenFit& fit = engine::ui::GRoot::inst().fit();
  samples_.clear();
  for (std::size_t i = 0; i < pending_.size(); ++i) {
    const Pending& p = pending_[i];
    if (p.phase == engine::PointerPhase::MOVE && i + 1 < pending_.size() &&
        pending_[i + 1].id == p.id && pending_[i + 1].phase == engine::PointerPhase::MOVE) {
      continue;
    }
    glm::vec2 design = p.design ? p.at : replay::quantize(fit.toDesign(p.at));
    if (recorder) recorder->pointer({p.id, p.phase, design});
    samples_.push_back({p.id, p.phase, fit.toScreen(design)});
  }
  pending_.clear();
}

void FrameLoop::advance(double realSeconds, glm::ivec2 framebuffer) {
  replay::Recorder* recorder = replay::Recorder::active();
  if (recorder) recorder->beginFrame(&router_);
  const std::int64_t micros = std::llround(std::clamp(realSeconds, 0.0, MAX_STEP) * 1e6);
  const double step = static_cast<double>(micros) / 1e6;
  if (recorder && framebuffer != recordedScreen_) recorder->screen(framebuffer);
  recordedScreen_ = framebuffer;
  router_.setScreen(glm::vec2(framebuffer));
  engine::ads::AdHost::get().pump(step);
  if (recorder && cancelPending_) recorder->cancel();
  takePointers();
#ifndef __EMSCRIPTEN__
  if (engine::ads::SimulatedAdHost* standIn = videoStandIn()) {
    for (const engine::PointerSample& s : samples_) {
      if (s.phase == engine::PointerPhase::DOWN) standIn->closeEarly();
    }
    samples_.clear();
  }
#endif
  if (cancelPending_) {
    router_.cancelAll();
    keys_.clear();
    cancelPending_ = false;
  }
  if (pendingKeys_) keys_.setHeld(*pendingKeys_);
  pendingKeys_.reset();
  if (recorder && keys_.held() != recordedKeys_) recorder->keys(keys_.held());
  recordedKeys_ = keys_.held();
  for (const engine::PointerSample& s : samples_) router_.handle(s);
  samples_.clear();
  keys_.apply(router_.joystick().active());

  if (recorder && holdLoads_ != recordedHold_) recorder->hold(holdLoads_);
  recordedHold_ = holdLoads_;
  // A load asked for by this frame's input would freeze the old picture for its whole
  // length: this frame draws the loading cue instead of stepping, and the next one loads.
  const bool cueLoad = engine::World::get().scenePending() && (!loadCued_ || holdLoads_);
  loadCued_ = cueLoad;
  stepSeconds_ = 0;
  if (!cueLoad) {
    const auto began = std::chrono::steady_clock::now();
    try {
      engine::World::get().step(step);
    } catch (const std::exception& e) {
      // The simulator stops on this; a player's game logs it and carries on with the next
      // frame rather than vanish.
      engine::Log::error(std::string("a frame failed: ") + e.what());
    }
    stepSeconds_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
  }

  lists_.screen.clear();
  lists_.panels.clear();
  engine::ui::collectDrawLists(lists_);
  router_.joystick().appendDrawCommands(lists_.screen);
#ifndef __EMSCRIPTEN__
  // The browser's adverts are the page's own; only the desktop draws stand-ins.
  if (const auto* host =
          dynamic_cast<const engine::ads::SimulatedAdHost*>(&engine::ads::AdHost::get())) {
    drawAdvertBoxes(*host, lists_.screen);
  }
  if (const engine::ads::SimulatedAdHost* standIn = videoStandIn()) {
    drawVideoStandIn(*standIn, lists_.screen);
  }
#endif
  if (cueLoad) drawLoadingCue(lists_.screen);
  ++frames_;
  if (recorder) recorder->endFrame(micros, engine::Log::errorCount());
}
