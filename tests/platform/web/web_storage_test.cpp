// The web storage: records read from and written to the page, the media keys of a write as
// JSON, and the page's reports of a write it could not complete, in the user's words.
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

}  // namespace
}  // namespace cs::testing
