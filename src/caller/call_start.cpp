#include "caller/call_start.h"

#include "caller/call_countdown.h"
#include "caller/profile_store.h"

namespace cs {

void CallStart::Register(TypeBuilder<CallStart>& type) {
  type.Operation("start", &CallStart::start);
}

void CallStart::start() {
  StartCall(engine());
}

void StartCall(Engine& engine, std::optional<int> ringIn) {
  const CallerProfile profile = LoadProfile(engine);
  engine.settings().Set(kRingInSetting, ringIn ? std::to_string(*ringIn) : "");
  engine.LoadScene(CallScene(profile.call));
}

}  // namespace cs
