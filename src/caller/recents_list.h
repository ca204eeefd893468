// The recents screen: the staged calls, newest first, as a phone lists them (the caller, how
// the call went, how long it lasted, when it rang), each with "Call again", which stages a
// call with that caller as it is set up (its call type and delay); "Clear all" (`clearAll`) empties
// the list. A caller who has since been deleted cannot be called again, and `status` says so.
#pragma once

#include "caller/recent_calls.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class RecentsList : public Component {
 public:
  static void Register(TypeBuilder<RecentsList>& type);

  void Start() override;

  // Empties the list.
  void clearAll();

  Ref<ListView> list;  // its one button: call again
  Ref<Text> status;

 private:
  void Show();
  // Calls the caller of entry `entry` again.
  void CallAgain(int entry);

  RecentCalls recents_;
};

}  // namespace cs
