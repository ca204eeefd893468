#include "platform/web/web_backend.h"

#include <algorithm>
#include <utility>

#include "engine/engine.h"
#include "platform/web/page_calls.h"

namespace cs {

namespace {

// Frame time comes from the animation frames' timestamps, clamped: a tab that was hidden
// resumes where it paused instead of jumping the clock (and the call timer) by the whole
// time it was away.
constexpr double kMaxFrameSeconds = 0.1;
constexpr double kFirstFrameSeconds = 1.0 / 60.0;

}  // namespace

void WebBackend::Tick(double timestamp) {
  const double seconds = clockHeld_           ? 0.0
                         : lastTimestamp_ < 0 ? kFirstFrameSeconds
                                              : std::clamp((timestamp - lastTimestamp_) / 1000.0,
                                                           0.0, kMaxFrameSeconds);
  lastTimestamp_ = timestamp;
  Step(seconds);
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
  engine.services().Offer(permission_, share_, url_, screen_, camera_, audio_, storage_, device_);
  ads_.Offer(engine);
}

void WebBackend::EndFrame(Engine& engine) {
  ads_.Update();
  presenter_.Update(engine.deltaTime());
  motion_.Apply(engine, device_.reducedMotion());
  screen_.Render(engine);
}

}  // namespace cs
