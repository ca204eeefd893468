#include "platform/web/web_backend.h"

#include <utility>

#include "engine/engine.h"
#include "platform/web/page_calls.h"

namespace cs {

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
  engine.services().Offer(permission_, share_, url_, screen_, camera_, audio_, storage_, device_);
  ads_.Offer(engine);
}

void WebBackend::EndFrame(Engine& engine) {
  ads_.Update();
  motion_.Apply(engine, device_.reducedMotion());
  screen_.Render(engine);
}

}  // namespace cs
