#include "platform/headless/headless_backend.h"

#include "engine/engine.h"

namespace cs {

void HeadlessBackend::EndFrame(Engine& engine) {
  audio_.EndFrame(engine.deltaTime());
  ads_.Update();
  motion_.Apply(engine, device_.reducedMotion());
}

}  // namespace cs
