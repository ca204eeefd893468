// The app on the headless backend for tests: every subsystem's components (plus any a test
// registers) and the app's configuration (config/app.json).
#pragma once

#include <functional>

#include "support/test_engine.h"

namespace cs::testing {

class TestApp : public TestEngine {
 public:
  // `extra` registers test-only component types beside the app's.
  explicit TestApp(const std::function<void(Registry&)>& extra = {});
};

}  // namespace cs::testing
