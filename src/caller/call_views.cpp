#include "caller/call_views.h"

#include <utility>

namespace cs {

void CallViews::Register(TypeBuilder<CallViews>& type) {
  type.Field("callerFrame", &CallViews::callerFrame)
      .Field("selfFrame", &CallViews::selfFrame)
      .Operation("swap", &CallViews::swap);
}

void CallViews::swap() {
  GameObject& caller = *callerFrame;
  GameObject& self = *selfFrame;
  // Both orientations' places, so a landscape screen swaps them as a portrait one does.
  std::swap(caller.rect().layout, self.rect().layout);
  std::swap(caller.rect().landscape, self.rect().landscape);
  std::string callerStyle = caller.style();
  caller.SetStyle(self.style());
  self.SetStyle(std::move(callerStyle));
  swapped_ = !swapped_;
  engine().LogInfo(swapped_ ? "views: caller in the corner" : "views: caller full screen");
}

}  // namespace cs
