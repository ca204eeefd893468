/*
 * Checks the name as typed, then opens the scene that fits the caller's call type. A caller held
 * from a link goes before the stored one.
 */
#include "caller/call_start.h"

#include "caller/call_countdown.h"
#include "caller/guest_caller.h"
#include "caller/profile_store.h"

namespace cs {

void CallStart::Register(TypeBuilder<CallStart>& type) {
  type.Field("nameField", &CallStart::nameField).Operation("start", &CallStart::start);
}

void CallStart::start() {
  // The field as typed: the set-up may not have read it yet.
  if (std::optional<std::string> problem = NameProblem(nameField->value)) {
    nameField->error = *problem;
    engine().LogInfo("Start call: " + *problem);
    return;
  }
  StartCall(engine());
}

void StartCall(Engine& engine, std::optional<int> ringIn) {
  const std::optional<CallerProfile> guest = GuestCaller(engine);
  const CallerProfile profile = guest ? *guest : LoadProfile(engine);
  // Written at every start, before the load that reads it, so an earlier start's delay does not
  // linger. The test is for presence, so a delay of 0 is passed on as "0".
  engine.settings().Set(kRingInSetting, ringIn ? std::to_string(*ringIn) : "");
  engine.LoadScene(CallScene(profile.call));
}

}  // namespace cs
