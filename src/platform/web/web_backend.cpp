#include "platform/web/web_backend.h"

namespace cs {

void WebBackend::EndFrame(Engine& engine) {
  DeliverAdEvents();
  screen_.Render(engine);
}

}  // namespace cs
