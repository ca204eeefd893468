// App configurations the fuzzer found to crash the parser: each now gets a clear error.
#include <gtest/gtest.h>

#include <string>

#include "app/app_config.h"

namespace cs {
namespace {

struct BadConfig {
  const char* text;
  const char* error;  // the whole message
};

TEST(ConfigFuzzRegressions, BadFilesGetAClearError) {
  const BadConfig cases[] = {
      // A number beyond a double's range: the JSON library raises out_of_range, not parse_error.
      {"\n33E333333]", "app.json: malformed JSON: number overflow parsing \"33E333333\""},
  };
  for (const BadConfig& c : cases) {
    SCOPED_TRACE(c.text);
    try {
      static_cast<void>(ParseAppConfig("app.json", c.text));
      ADD_FAILURE() << "parsed";
    } catch (const ConfigError& error) {
      EXPECT_EQ(std::string(error.what()), c.error);
    }
  }
}

}  // namespace
}  // namespace cs
