// The call components on the headless engine, with the store page link they share and open.
#pragma once

#include "call/open_scenes.h"
#include "call/register.h"
#include "engine/settings.h"
#include "support/test_engine.h"

namespace cs::testing {

inline constexpr const char* kStorePageLink =
    "https://play.google.com/store/apps/details?id=app.callstage.pretendcall";

class CallApp : public TestEngine {
 public:
  CallApp() : TestEngine(RegisterCallComponents) {
    engine().settings().Set(kStorePageLinkSetting, kStorePageLink);
  }
};

}  // namespace cs::testing
