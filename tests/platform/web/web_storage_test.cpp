// The web storage: records read from and written to the page, the media keys of a write as
// JSON, the page's reports of a write it could not complete, in the user's words, and pictures
// for links.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include "platform/storage_service.h"
#include "platform/storage_texts.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

TEST(WebStorageTest, ARecordIsReadAsThePageHoldsItAndAWriteNamesItsMediaAsAJsonList) {
  WebEngine web;
  auto& storage = web.engine().service<StorageService>();
  Page().records["caller"] = R"({"name": "Ann"})";
  EXPECT_EQ(storage.Read("caller"), std::optional<std::string>(R"({"name": "Ann"})"));
  EXPECT_EQ(storage.Read("other"), std::nullopt);

  const std::vector<std::string> media{"photo-1", "odd \"key\" \\"};
  storage.Write("caller", R"({"name": "Bob"})", media);
  const auto written = Page().Calls("storage_write caller ");
  ASSERT_EQ(written.size(), 1u);
  EXPECT_EQ(nlohmann::json::parse(written[0].substr(std::string("storage_write caller ").size()),
                                  nullptr, false),
            nlohmann::json(media));
  EXPECT_EQ(Page().records["caller"], R"({"name": "Bob"})");
}

struct FailureCase {
  const char* problem;
  const char* detail;
  std::string message;
  friend void PrintTo(const FailureCase& c, std::ostream* out) { *out << c.problem; }
};

class WebStorageFailureTest : public ::testing::TestWithParam<FailureCase> {};

TEST_P(WebStorageFailureTest, APageFailureReachesTheSubscribersAsTheUsersMessage) {
  WebEngine web;
  std::vector<std::pair<std::string, std::string>> failures;
  web.engine().service<StorageService>().failed.Subscribe(
      [&](const std::string& key, const std::string& message) {
        failures.emplace_back(key, message);
      });
  web.backend().webStorage().ReportFailure("caller", GetParam().problem, GetParam().detail);
  EXPECT_EQ(failures,
            (std::vector<std::pair<std::string, std::string>>{{"caller", GetParam().message}}));
}

INSTANTIATE_TEST_SUITE_P(
    Problems, WebStorageFailureTest,
    ::testing::Values(FailureCase{"full", "", std::string(storage_texts::kFull)},
                      FailureCase{"missing", "clip-2", storage_texts::MediaGone("clip-2")},
                      FailureCase{"refused", "InvalidStateError",
                                  storage_texts::Refused("InvalidStateError")},
                      FailureCase{"unheard of", "a reason", storage_texts::Refused("a reason")}),
    [](const auto& info) { return TestName(info.param.problem); });

// A picture for a link crosses to the page and back as base64url: the page makes it small
// within the limits the engine gives, and holds one a link brought as picked media.
TEST(WebStorageTest, PicturesForLinksCrossToThePageAsBase64Url) {
  WebEngine web;
  auto& storage = web.engine().service<StorageService>();
  std::vector<std::pair<std::string, std::string>> shrunk;
  storage.pictureShrunk.Subscribe(
      [&](const std::string& key, const std::string& jpeg) { shrunk.emplace_back(key, jpeg); });
  storage.ShrinkPicture("media-1", 100000);
  EXPECT_EQ(Page().Calls("storage_shrink_picture "),
            std::vector<std::string>{"storage_shrink_picture media-1 96 4096"});
  web.backend().webStorage().PictureShrunk("media-1", "_9j_4A");
  web.backend().webStorage().PictureShrunk("media-1", "not base64url!");
  EXPECT_EQ(shrunk, (std::vector<std::pair<std::string, std::string>>{
                        {"media-1", "\xFF\xD8\xFF\xE0"}, {"media-1", ""}}));

  const std::string key = storage.HoldPicture("\xFF\xD8\xFF\xE0");
  EXPECT_EQ(Page().Calls("storage_hold_picture "),
            std::vector<std::string>{"storage_hold_picture _9j_4A"});
  EXPECT_FALSE(key.empty());
  EXPECT_TRUE(storage.HasMedia(key));
}

}  // namespace
}  // namespace cs::testing
