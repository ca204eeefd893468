// A raw image on the page: the camera's picture while its stream plays, else the placeholder;
// stored media in their place, and the camera's picture drawn again once the media is gone.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/services.h"
#include "platform/storage_service.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

TEST(WebRawImageTest, ShowsTheLiveCameraElseThePlaceholderAndStoredMediaInTheirPlace) {
  WebEngine web;
  web.LoadScene(R"({"objects": [{"name": "Picture", "rect": {},
                                 "rawImage": {"placeholder": "avatar"}}]})");
  web.engine().Frame(0.02f);
  const std::string id = std::to_string(Page().elements.at("Picture"));
  EXPECT_EQ(Page().Calls("dom_raw"), (Lines{"dom_raw " + id + " 0 avatar"}));

  // Taken anew for each change, as a component does: the access marks the object changed.
  const auto raw = [&]() -> RawImage& { return *web.Object("Picture").Get<RawImage>(); };
  Page().nextCamera = 7;
  std::shared_ptr<CameraTexture> camera =
      web.engine().service<CameraService>().CreateTexture("Front", 640, 480);
  raw().texture = camera;
  EXPECT_EQ(web.Frame(), Lines{}) << "a camera whose stream has not started";
  web.backend().webCamera().Report(7, 640, 480, true);
  EXPECT_EQ(web.Frame(), (Lines{"dom_raw " + id + " 7 avatar"}));

  raw().texture = std::make_shared<MediaTexture>("photo-1", false, 300, 400);
  EXPECT_EQ(web.Frame(), (Lines{"media_raw " + id + " photo-1 0 avatar"}));
  raw().texture = std::make_shared<MediaTexture>("clip-2", true, 720, 1280);
  EXPECT_EQ(web.Frame(), (Lines{"media_raw " + id + " clip-2 1 avatar"}));
  raw().texture = camera;
  EXPECT_EQ(web.Frame(), (Lines{"dom_raw " + id + " 7 avatar"}));

  web.engine().service<CameraService>().Stop(*camera);
  EXPECT_EQ(web.Frame(), (Lines{"dom_raw " + id + " 0 avatar"}));
}

}  // namespace
}  // namespace cs::testing
