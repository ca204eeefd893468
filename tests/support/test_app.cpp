/*
 * Registers the app's components, then a test's extra ones, while the base engine is being built,
 * and applies the configuration once engine and backend exist.
 */
#include "support/test_app.h"

#include <string>

#include "app/app_config.h"
#include "app/registration.h"

namespace cs::testing {

TestApp::TestApp(const std::function<void(Registry&)>& extra)
    : TestEngine([&](Registry& registry) {
        RegisterAppComponents(registry);
        if (extra) extra(registry);
      }) {
  ApplyAppConfig(LoadAppConfig(std::string(CALLSTAGE_SOURCE_DIR) + "/config/app.json"), engine(),
                 backend().adSimulation());
}

}  // namespace cs::testing
