/*
 * Attach offers the member services to the engine, and EndFrame moves the frame-driven ones on by
 * one frame.
 */
#include "platform/headless/headless_backend.h"

#include "engine/engine.h"

namespace cs {

void HeadlessBackend::Attach(Engine& engine) {
  engine.services().Offer(permission_, share_, url_, screen_, camera_, audio_, storage_, device_,
                          speech_, microphone_, recorder_, clock_);
  ads_.Offer(engine);
}

void HeadlessBackend::EndFrame(Engine& engine) {
  audio_.EndFrame(engine.deltaTime());
  speech_.EndFrame();
  recorder_.EndFrame();
  clock_.Advance(engine.deltaTime());
  ads_.Update();
  // Reduced motion is read afresh each frame, so a change takes effect without attaching again.
  motion_.Apply(engine.scene(), device_.reducedMotion());
}

}  // namespace cs
