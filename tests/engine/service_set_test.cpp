// The service set: services found by their interface, traced once offered, and an engine whose
// backend offers fewer services than its scenes use, which says so and goes on.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/engine.h"
#include "engine/registry.h"
#include "engine/service_set.h"
#include "support/test_engine.h"

namespace cs::testing {
namespace {

// Overrides the protected Do hooks; the tests call the public ShareText, which writes the trace
// entry and then hands the text on to the hook.
class RecordedShare : public ShareService {
 public:
  std::vector<std::string> shared;
  std::vector<std::string> scenes;
  void OnSceneLoaded(std::string_view scene) override { scenes.emplace_back(scene); }

 protected:
  void DoShareText(std::string_view text) override { shared.emplace_back(text); }
  // Keeps only the fragment and drops the first argument.
  void DoShareLink(std::string_view, std::string_view fragment) override {
    shared.emplace_back(fragment);
  }
};

class RecordedUrl : public UrlService {
 protected:
  void DoOpen(std::string_view) override {}
};

// The order of the members matters: the trace is built on the sink and the set on the trace, so
// each must be declared after the one it uses. The clock stays at zero, which keeps trace entries
// free of real time.
struct SetFixture {
  MemorySink sink;
  Trace trace{sink, [] { return 0.0; }};
  ServiceSet set{trace};
};

TEST(ServiceSet, AnOfferedServiceIsFoundByItsInterfaceAndWritesToTheTrace) {
  SetFixture f;
  RecordedShare share;
  f.set.Offer(share);
  // Find gives the offered object itself, and a null pointer for an interface nobody offered.
  ASSERT_EQ(f.set.Find<ShareService>(), &share);
  EXPECT_EQ(f.set.Find<UrlService>(), nullptr);
  f.set.Get<ShareService>().ShareText("hello");
  EXPECT_EQ(share.shared, std::vector<std::string>{"hello"});
  ASSERT_EQ(f.sink.entries.size(), 1u);
  EXPECT_EQ(f.sink.entries[0].text, "share.text \"hello\"");
}

TEST(ServiceSet, ALaterOfferTakesThePlaceOfTheEarlierOne) {
  SetFixture f;
  RecordedShare first, second;
  RecordedUrl url;
  // One call can offer several services; the later offer replaces only the share service.
  f.set.Offer(first, url);
  f.set.Offer(second);
  EXPECT_EQ(f.set.Find<ShareService>(), &second);
  // The replaced service must no longer hear of scenes, so only the second one records "menu".
  f.set.SceneLoaded("menu");
  EXPECT_TRUE(first.scenes.empty());
  EXPECT_EQ(second.scenes, std::vector<std::string>{"menu"});
}

TEST(ServiceSet, AMissingServiceIsAnErrorThatNamesIt) {
  SetFixture f;
  try {
    // Unlike Find, which returns null, Get throws when the service is absent.
    f.set.Get<CameraService>();
    FAIL() << "no error for a camera service that was never offered";
  } catch (const MissingServiceError& error) {
    EXPECT_STREQ(error.what(), "no camera service is provided here");
  }
}

// A backend that offers no service at all.
class BareBackend : public Backend {
 public:
  void Attach(Engine&) override {}
  void EndFrame(Engine&) override {}
};

// The engine is built from the three members above it, so it must stay last: they are then
// constructed before it and destroyed after it. The registry stays empty, so scenes for this
// engine can't use component types.
struct BareEngine {
  Registry registry;
  BareBackend backend;
  MemorySink sink;
  Engine engine{registry, backend, sink};

  // Returns the texts of one kind in the order they were traced.
  std::vector<std::string> Texts(TraceKind kind) const {
    std::vector<std::string> texts;
    for (const TraceEntry& entry : sink.entries) {
      if (entry.kind == kind) texts.push_back(entry.text);
    }
    return texts;
  }
};

TEST(ServiceSet, WithoutAnAudioServiceAClipIsAnErrorAndASourceToPlayOnAwakeAWarning) {
  BareEngine app;
  app.engine.AddSceneText("clip", R"({"objects": [
    {"name": "Speaker", "audioSource": {"clip": "music"}}]})");
  app.engine.AddSceneText("silent", R"({"objects": [
    {"name": "Speaker", "audioSource": {"playOnAwake": true}}]})");
  app.engine.LoadScene("clip");
  app.engine.Frame(0.1f);
  // The name is empty because no scene had been loaded before the refused one.
  EXPECT_EQ(app.engine.activeSceneName(), "");
  EXPECT_EQ(app.Texts(TraceKind::Error),
            std::vector<std::string>{"scene \"clip\" not loaded: clip.json: "
                                     "/objects/0/audioSource/clip: no audio service is provided "
                                     "here to load clips"});
  // The same engine goes on after the refused scene. This source names no clip, so nothing has to
  // be looked up and the lack of audio costs only a warning.
  app.engine.LoadScene("silent");
  app.engine.Frame(0.1f);
  EXPECT_EQ(app.engine.activeSceneName(), "silent");
  EXPECT_EQ(
      app.Texts(TraceKind::Warn),
      std::vector<std::string>{"'Speaker' plays on awake, but no audio service is provided here"});
}

}  // namespace
}  // namespace cs::testing
