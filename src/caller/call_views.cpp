#include "caller/call_views.h"

#include <utility>

namespace cs {

void CallViews::Register(TypeBuilder<CallViews>& type) {
  type.Field("callerFrame", &CallViews::callerFrame)
      .Field("selfFrame", &CallViews::selfFrame)
      .Operation("tap", &CallViews::tap);
}

void CallViews::tap(const std::string& view) {
  if (view != "caller" && view != "self") {
    engine().LogError("CallViews.tap: expected 'caller' or 'self', got '" + view + "'");
    return;
  }
  const bool tappedCorner = (view == "self") != swapped_;
  if (!tappedCorner) return;
  GameObject& caller = *callerFrame;
  GameObject& self = *selfFrame;
  std::swap(caller.rect().layout, self.rect().layout);
  std::swap(caller.style, self.style);
  swapped_ = !swapped_;
  engine().LogInfo(swapped_ ? "views: caller in the corner" : "views: caller full screen");
}

}  // namespace cs
