#include "platform/web/web_backend.h"

namespace cs {

void WebBackend::EndFrame(Engine& engine) {
  ads_.Update();
  screen_.Render(engine);
}

}  // namespace cs
