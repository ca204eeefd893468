// The web camera: the page's device list read whatever it holds, and a texture that follows
// its stream's reports and closes the stream with its last holder.
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/services.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

struct DevicesCase {
  const char* what;
  const char* json;
  std::vector<std::pair<std::string, bool>> devices;  // name, front-facing
  // GoogleTest finds this by its argument type and prints the description when a case fails.
  friend void PrintTo(const DevicesCase& c, std::ostream* out) { *out << c.what; }
};

class WebCameraDevicesTest : public ::testing::TestWithParam<DevicesCase> {};

TEST_P(WebCameraDevicesTest, TheDeviceListIsReadInThePagesOrder) {
  WebEngine web;
  // Set after the WebEngine is made, because its constructor resets the page and would wipe the
  // list.
  Page().cameraDevices = GetParam().json;
  std::vector<std::pair<std::string, bool>> devices;
  for (const CameraDevice& device : web.engine().service<CameraService>().Devices()) {
    devices.emplace_back(device.name, device.isFrontFacing);
  }
  EXPECT_EQ(devices, GetParam().devices);
}

// A camera that does not tell its facing is expected to count as front-facing. Broken JSON and a
// value that is not a list both give an empty device list instead of an error. TestName turns "two
// cameras" into "two_cameras", since test names may not hold spaces.
INSTANTIATE_TEST_SUITE_P(
    Lists, WebCameraDevicesTest,
    ::testing::Values(
        DevicesCase{"two cameras",
                    R"([{"name": "Back", "front": false}, {"name": "Front", "front": true}])",
                    {{"Back", false}, {"Front", true}}},
        DevicesCase{"a facing not told", R"([{"name": "USB camera"}])", {{"USB camera", true}}},
        DevicesCase{"no cameras", "[]", {}}, DevicesCase{"not JSON", "[{\"name\": ", {}},
        DevicesCase{"not a list", R"({"name": "Front"})", {}}),
    [](const auto& info) { return TestName(info.param.what); });

TEST(WebCameraTest, ATextureTakesItsStreamsSizeWhileItPlaysAndItsLastHolderClosesIt) {
  WebEngine web;
  auto& camera = web.engine().service<CameraService>();
  // The texture's stream gets this id, and the reports below are matched to it by that number.
  Page().nextCamera = 7;
  std::shared_ptr<CameraTexture> texture = camera.CreateTexture("Front", 640, 480);
  ASSERT_NE(texture, nullptr);
  // A plain pointer into what the texture holds, so it must not be used once the texture is reset.
  const auto* stream = static_cast<const WebCameraTexture*>(texture->camera());
  ASSERT_NE(stream, nullptr);
  // Until the stream's first report the texture has the size that was asked for.
  EXPECT_EQ(std::pair(texture->width(), texture->height()), std::pair(640, 480));

  web.backend().webCamera().Report(7, 1280, 720, true);
  EXPECT_EQ(std::pair(texture->width(), texture->height()), std::pair(1280, 720));
  EXPECT_TRUE(stream->live());
  web.backend().webCamera().Report(7, 0, 0, false);
  EXPECT_EQ(std::pair(texture->width(), texture->height()), std::pair(1280, 720))
      << "an ended stream keeps its last size";
  EXPECT_FALSE(stream->live());
  // Id 8 belongs to no texture here, so its size must not reach the texture of stream 7.
  web.backend().webCamera().Report(8, 320, 240, true);
  EXPECT_EQ(texture->width(), 1280) << "another stream's report";

  // Empties the log so that the comparison after the reset sees the close call alone, and sees it
  // exactly once.
  Page().Take();
  texture.reset();
  EXPECT_EQ(Page().Take(), std::vector<std::string>{"camera_close 7"});
  // Nothing is checked afterwards: the report only has to pass without touching the texture that
  // is gone.
  web.backend().webCamera().Report(7, 1280, 720, true);  // a late report of a closed stream
}

TEST(WebCameraTest, ADeviceThePageCannotOpenGivesNoTexture) {
  WebEngine web;
  Page().nextCamera = 0;
  EXPECT_EQ(web.engine().service<CameraService>().CreateTexture("Gone", 640, 480), nullptr);
}

}  // namespace
}  // namespace cs::testing
