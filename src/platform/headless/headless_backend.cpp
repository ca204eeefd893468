#include "platform/headless/headless_backend.h"

namespace cs {

void HeadlessBackend::EndFrame(Engine&) {
  audio_.EndFrame();
  ads_.Update();
  net2_.Update();
}

}  // namespace cs
