// The web inputs: text fields, choices and file pickers drawn as the page's form elements,
// their lists given to the page as JSON, and what the user entered not written back.
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "platform/media_limits.h"
#include "platform/web/web_engine.h"

namespace cs::testing {
namespace {

using Lines = std::vector<std::string>;

constexpr const char* kScene = R"({"objects": [{
  "name": "Canvas", "rect": {}, "children": [
    {"name": "Name", "rect": {}, "textField": {"label": "Name", "text": "Ann", "maxLength": 20, "lines": 3}},
    {"name": "Ring", "rect": {}, "choice": {"label": "Ringtone",
                                            "options": ["Chime", "Say \"hi\" \\ now"]}},
    {"name": "Clip", "rect": {}, "filePicker": {"label": "Video", "accept": "video"}}]}]})";

class WebInputsTest : public ::testing::Test {
 protected:
  WebInputsTest() {
    web.LoadScene(kScene);
    web.engine().Frame(0.02f);  // its calls are left for the test to read
  }
  std::string Id(const std::string& name) { return std::to_string(Page().elements.at(name)); }
  // The JSON argument of the one recorded call starting with `prefix`: from its first [ or {
  // to the matching last ] or }.
  nlohmann::json JsonOf(const std::string& prefix, char open, char close) {
    const Lines calls = Page().Calls(prefix);
    EXPECT_EQ(calls.size(), 1u) << prefix;
    if (calls.empty()) return nullptr;
    const std::string& line = calls.front();
    return nlohmann::json::parse(
        line.substr(line.find(open), line.rfind(close) - line.find(open) + 1), nullptr, false);
  }

  WebEngine web;
};

TEST_F(WebInputsTest, EachInputIsDrawnWithItsLabelValueAndLimits) {
  EXPECT_EQ(Page().Calls("input_text"), (Lines{"input_text " + Id("Name") + " Name Ann 20 3 "}));
  EXPECT_EQ(JsonOf("input_choice " + Id("Ring") + " Ringtone ", '[', ']'),
            (nlohmann::json{"Chime", "Say \"hi\" \\ now"}))
      << "the options reach the page as JSON, whatever they hold";
  const nlohmann::json rules = JsonOf("input_picker " + Id("Clip") + " Video video ", '{', '}');
  ASSERT_TRUE(rules.is_object()) << rules;
  EXPECT_EQ(rules.value("maxVideoBytes", 0.0), static_cast<double>(media::kMaxVideoBytes))
      << "the page checks a picked file against the limits the app keeps";
}

TEST_F(WebInputsTest, WhatTheUserEnteredIsNotWrittenBackButAChangeFromTheAppIs) {
  web.backend().webScreen().Type(Page().elements.at("Name"), "Bob");
  web.backend().webScreen().Choose(Page().elements.at("Ring"), 1);
  EXPECT_EQ(web.Object("Canvas/Name").Get<TextField>()->value, "Bob");
  EXPECT_EQ(web.Object("Canvas/Ring").Get<Choice>()->selected, 1);
  EXPECT_EQ(web.Frame(), Lines{});

  web.Object("Canvas/Name").Get<TextField>()->value = "Carol";
  web.Object("Canvas/Name").Get<TextField>()->error = "Too short";
  web.Object("Canvas/Ring").Get<Choice>()->selected = 0;
  const Lines calls = web.Frame();
  ASSERT_EQ(calls.size(), 2u) << ::testing::PrintToString(calls);
  EXPECT_EQ(calls[0], "input_text " + Id("Name") + " Name Carol 20 3 Too short");
  EXPECT_TRUE(calls[1].starts_with("input_choice " + Id("Ring")) && calls[1].ends_with(" 0"))
      << calls[1];
}

}  // namespace
}  // namespace cs::testing
