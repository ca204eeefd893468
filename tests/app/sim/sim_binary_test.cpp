// callstage-sim as a black box: exit status, trace on stdout, errors on stderr.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "scenario_fixture.h"

namespace cs::testing {
namespace {

struct Result {
  int status = -1;
  std::string out, err;
};

class SimBinaryTest : public ScenarioTest {
 protected:
  Result Sim(const std::string& scenario) { return Exec("'" + Write("play.scn", scenario) + "'"); }
  Result Exec(const std::string& arguments) {
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    const std::string command =
        std::string("'") + CALLSTAGE_SIM + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    Result result;
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Read(out);
    result.err = Read(err);
    return result;
  }
  static std::string Read(const std::string& path) {
    std::ostringstream text;
    text << std::ifstream(path).rdbuf();
    return text.str();
  }
};

TEST_F(SimBinaryTest, AGoodScenarioPrintsItsTrace) {
  Write("scenes/start.json", R"({"objects": [
    {"name": "Canvas", "children": [{"name": "Title", "text": {"text": "Incoming call"}},
                                    {"name": "Go", "button": {"onClick": [{"deactivate": "Canvas/Title"}]}}]}]})");
  const Result result = Sim(R"(# relative to this file
scenes scenes
load start
dt 0.25
run 0.5
click Canvas/Go
dump Canvas/Title
)");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::regex line(R"(\d+\.\d{3} (log|warn|error|call|event|state) \S.*)");
  std::istringstream lines(result.out);
  for (std::string l; std::getline(lines, l);) EXPECT_TRUE(std::regex_match(l, line)) << l;
  EXPECT_NE(result.out.find("0.000 call scene.load \"start\"\n"), std::string::npos) << result.out;
  EXPECT_NE(result.out.find("0.500 call object.deactivate \"Canvas/Title\"\n"), std::string::npos);
  EXPECT_NE(result.out.find("0.500 state \"Canvas/Title\" active=false text=\"Incoming call\""),
            std::string::npos);
}

TEST_F(SimBinaryTest, BadInputExitsWithStatusTwo) {
  Write("scenes/broken.json", R"({"objects": [{"name": "A", "components": [{"type": "Nope"}]}]})");
  Write("bad-config.json", R"({"storePageLink": "https://example.com/app", "colour": 1})");
  struct Case {
    const char* scenario;
    std::string message;
  };
  const std::string play = (dir / "play.scn").string();
  const Case cases[] = {
      {"frames 1\nfly away", play + ":2: unknown command \"fly\""},
      {"scenes scenes\nload broken",
       play + ":2: " + (dir / "scenes/broken.json").string() +
           ": /objects/0/components/0/type: unknown component type \"Nope\""},
      {"config bad-config.json",
       play + ":1: " + (dir / "bad-config.json").string() + ": /colour: unknown key \"colour\""},
  };
  for (const Case& c : cases) {
    const Result result = Sim(c.scenario);
    EXPECT_EQ(result.status, 2) << c.scenario;
    EXPECT_EQ(result.err, "callstage-sim: " + c.message + "\n") << c.scenario;
  }
  const std::string absent = (dir / "absent.scn").string();
  const Result missing = Exec("'" + absent + "'");
  EXPECT_EQ(missing.status, 2);
  EXPECT_EQ(missing.err, "callstage-sim: " + absent + ": cannot read the scenario file\n");
  EXPECT_EQ(Exec("").status, 2) << "no scenario given";
}

TEST_F(SimBinaryTest, AFolderGivenForAFileExitsWithStatusTwo) {
  std::filesystem::create_directories(dir / "folder.scn");
  std::filesystem::create_directories(dir / "folder.json");
  std::filesystem::create_directories(dir / "scenes/room.json");
  const std::string play = (dir / "play.scn").string();
  const struct {
    std::string options, scenario, message;  // no scenario: the folder is the scenario
  } cases[] = {
      {"", "", (dir / "folder.scn").string()},
      {"--config '" + (dir / "folder.json").string() + "'", "frames 1",
       play + ":1: " + (dir / "folder.json").string()},
      {"", "config folder.json", play + ":1: " + (dir / "folder.json").string()},
      {"", "scenes scenes\nload room", play + ":2: " + (dir / "scenes/room.json").string()},
  };
  for (const auto& c : cases) {
    const std::string scenario =
        c.scenario.empty() ? (dir / "folder.scn").string() : Write("play.scn", c.scenario);
    const Result result = Exec(c.options + " '" + scenario + "'");
    EXPECT_EQ(result.status, 2) << c.scenario;
    EXPECT_EQ(result.err, "callstage-sim: " + c.message + ": is a folder, not a file\n");
  }
}

TEST_F(SimBinaryTest, FilesMayStartWithAByteOrderMark) {
  const std::string mark = "\xEF\xBB\xBF";
  Write("scenes/room.json", mark + R"({"objects": [{"name": "A", "text": {"text": "in"}}]})");
  Write("app.json", mark + R"({"storePageLink": "https://example.com/app"})");
  const Result result = Sim(mark + "config app.json\nscenes scenes\nload room\nframes 1\ndump A\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(R"(state "A" active=true text="in")"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace cs::testing
