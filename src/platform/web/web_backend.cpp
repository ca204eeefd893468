#include "platform/web/web_backend.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/engine.h"
#include "platform/web/page_calls.h"

namespace cs {

namespace {

// Frame time comes from the animation frames' timestamps, on the wall clock. A page that was
// hidden got no frames: the time it missed is given to the engine in frames of at most
// kMaxFrameSeconds, several per animation frame, so a scheduled call rings when it is due and
// no frame's step (a smoothing, a wait) is larger than usual.
constexpr double kMaxFrameSeconds = 0.1;
constexpr int kMaxFramesPerTick = 40;
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

}  // namespace

double WebBackend::Tick(double timestamp) {
  const double elapsed = lastTimestamp_ < 0 ? kFirstFrameSeconds
                                            : std::max(0.0, (timestamp - lastTimestamp_) / 1000.0);
  lastTimestamp_ = timestamp;
  if (clockHeld_) {
    Step(0.0);
    return std::numeric_limits<double>::infinity();
  }
  owedSeconds_ += elapsed;
  for (int i = 0; i < kMaxFramesPerTick && (i == 0 || owedSeconds_ >= kMaxFrameSeconds); ++i) {
    const double seconds = std::min(owedSeconds_, kMaxFrameSeconds);
    owedSeconds_ -= seconds;
    Step(seconds);
  }
  return std::max(0.0, engine_->scheduler().nextDue() - engine_->time() - owedSeconds_);
}

void WebBackend::Step(double seconds) {
  DeliverInput();
  engine_->Frame(static_cast<float>(seconds));
  js_frame_done();
}

void WebBackend::StepFrames(int frames, double seconds) {
  clockHeld_ = true;
  for (int i = 0; i < frames; ++i) Step(seconds);
}

void WebBackend::ShowFatal(const std::string& message) {
  js_fatal(message.c_str());
}

void WebBackend::QueueInput(std::function<void()> input) {
  input_.push_back(std::move(input));
}

void WebBackend::DeliverInput() {
  // The queue is taken whole: input that arrives while it is delivered waits a frame.
  std::vector<std::function<void()>> due;
  due.swap(input_);
  for (auto& input : due) input();
}

void WebBackend::LogWarning(const std::string& line) {
  engine_->LogWarning(line);
}

void WebBackend::Attach(Engine& engine) {
  engine_ = &engine;
  engine.services().Offer(permission_, share_, url_, screen_, camera_, audio_, storage_, device_,
                          speech_, microphone_, recorder_, clock_);
  ads_.Offer(engine);
}

void WebBackend::EndFrame(Engine& engine) {
  ads_.Update();
  presenter_.Update(engine.deltaTime());
  motion_.Apply(engine.scene(), device_.reducedMotion());
  screen_.Render(engine);
}

}  // namespace cs
