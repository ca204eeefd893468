// Missing references and destroyed components: the engine logs and goes on.
#include <gtest/gtest.h>

#include <memory>

#include "probe.h"

namespace cs::testing {
namespace {

// A has touch set but no target, so its steps that use the reference fail, while B is the healthy
// neighbour that must keep running. The constructor runs no frame, so a test must run one before
// the components exist.
class GuardTest : public EngineTest {
 protected:
  GuardTest() {
    app.engine().AddSceneText("other", R"({"objects": []})");
    app.LoadScene("s", R"({"objects": [
      {"name": "Canvas", "children": [
        {"name": "A", "components": [{"type": "Probe", "fields": {"touch": true}}]}]},
      {"name": "B", "components": [{"type": "Probe"}]}]})");
  }
  void RaiseLoaded() {
    app.engine().service<AdMediationSdk>().OnInterstitialLoadedEvent.Raise("unit-1");
  }
};

TEST_F(GuardTest, MissingReferenceIsLoggedOncePerFailingStep) {
  app.Frames(3);
  const std::string line = "Probe on 'Canvas/A' (Update): the reference 'target' is not set";
  EXPECT_EQ(Errors(), (Lines{line, line, line}));
  // A logs its Update before failing, and B's Update follows in the same frame: a failure ends
  // neither the frame nor A's later updates.
  EXPECT_EQ(Probe::Except("Awake"),
            (Lines{"1:A.Start", "1:B.Start", "1:A.Update", "1:B.Update", "2:A.Update", "2:B.Update",
                   "3:A.Update", "3:B.Update"}));
}

TEST_F(GuardTest, EventHandlersRunGuardedWhileTheirComponentExists) {
  app.Frames(1);
  // Frame 1 already logged A's failing Update; without this the check below would find two errors.
  app.ClearTrace();
  Probe::Log().clear();
  RaiseLoaded();
  EXPECT_EQ(Probe::Log(), (Lines{"1:A.Loaded(unit-1)", "1:B.Loaded(unit-1)"}));
  EXPECT_EQ(Errors(), (Lines{"Probe on 'Canvas/A' (OnInterstitialLoaded): the reference "
                             "'target' is not set"}));

  // Even a component someone still holds is never called once its scene is gone.
  std::shared_ptr<Component> held = app.Object("B").components()[0];
  app.engine().LoadScene("other");
  // The load takes effect in the next frame, so the old scene is still there until this runs.
  app.Frames(1);
  Probe::Log().clear();
  RaiseLoaded();
  EXPECT_TRUE(Probe::Log().empty());
  // Raising the event skips the handlers but does not remove them, so both are still counted.
  EXPECT_EQ(app.engine().service<AdMediationSdk>().OnInterstitialLoadedEvent.subscriberCount(), 2u);
}

}  // namespace
}  // namespace cs::testing
