#include "platform/headless/headless_backend.h"

#include "platform/engine.h"

namespace cs {

void HeadlessBackend::EndFrame(Engine& engine) {
  audio_.EndFrame(engine.deltaTime());
  DeliverAdEvents();
}

}  // namespace cs
