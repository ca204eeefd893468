// The readers' error: a problem and the places it stands in, outermost first, joined into the
// message the user sees.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/read_error.h"

namespace cs {
namespace {

TEST(ReadError, PlacesGoBeforeTheProblemOutermostFirst) {
  // Within puts its place in front of those already there: /objects/0 first gets Probe.tag before
  // it, then menu.json before both.
  const struct {
    const char* what;
    ReadError error;
    std::vector<std::string> places;
    const char* message;
  } cases[] = {
      {"no place", ReadError("expected a text"), {}, "expected a text"},
      {"one place", ReadError("/a", "expected a text"), {"/a"}, "/a: expected a text"},
      {"an empty place adds nothing", ReadError("", "expected a text"), {}, "expected a text"},
      {"readers around it add theirs",
       ReadError("/objects/0", "unknown key").Within("Probe.tag").Within("menu.json"),
       {"menu.json", "Probe.tag", "/objects/0"},
       "menu.json: Probe.tag: /objects/0: unknown key"},
      {"an empty outer place adds nothing", ReadError("/a", "bad").Within(""), {"/a"}, "/a: bad"},
  };
  for (const auto& c : cases) {
    // The list is compared as well as the message, to show that an empty place is not stored at
    // all.
    EXPECT_EQ(c.error.places(), c.places) << c.what;
    EXPECT_STREQ(c.error.what(), c.message) << c.what;
  }
}

TEST(ReadError, ARethrownErrorKeepsThePlaceAddedOnItsWay) {
  try {
    try {
      throw ReadError("/ads/seed", "must be a whole number");
    } catch (ReadError& error) {
      // The catch is by reference, so Within changes the exception in flight and the bare throw
      // passes on that same object. Caught by value, only a copy would get the new place.
      error.Within("config/app.json");
      throw;
    }
  } catch (const ReadError& error) {
    EXPECT_STREQ(error.what(), "config/app.json: /ads/seed: must be a whole number");
    // The problem stays the bare text, without the places put before it in the message.
    EXPECT_EQ(error.problem(), "must be a whole number");
  }
}

}  // namespace
}  // namespace cs
