// callstage-sim as a black box: exit status, trace on stdout, errors on stderr.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <algorithm>
#include <map>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "base/excerpt.h"
#include "scenario_fixture.h"

namespace cs::testing {
namespace {

// What one run left behind. The streams are kept apart because the tests expect err to be empty or
// to match exactly, while out is searched for lines.
struct Result {
  int status = -1;
  std::string out, err;
};

class SimBinaryTest : public ScenarioTest {
 protected:
  // Gives the text the name play.scn in dir, which is the path the expected error messages are
  // built from.
  Result Sim(const std::string& scenario) { return Exec("'" + Write("play.scn", scenario) + "'"); }
  // Splices the arguments into a shell command as they are, so a caller puts single quotes around
  // each path, and an empty string runs the program with no argument at all. The shell truncates
  // both output files at each run, so a Result holds the text of its own run only.
  Result Exec(const std::string& arguments) {
    const std::string out = (dir / "out.txt").string(), err = (dir / "err.txt").string();
    const std::string command =
        std::string("'") + CALLSTAGE_SIM + "' " + arguments + " >'" + out + "' 2>'" + err + "'";
    const int raw = std::system(command.c_str());
    Result result;
    // std::system returns a wait status, not an exit code: on Linux an exit with 2 comes back as
    // 512 and has to be unpacked. The -1 for anything but a normal exit equals no status the tests
    // expect.
    result.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    result.out = Read(out);
    result.err = Read(err);
    return result;
  }
  // A file that is empty or can't be opened gives an empty string: streaming nothing only sets
  // failbit on text, and str() still works.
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
  // regex_match has to cover the whole line: seconds with exactly three decimals, one of six
  // kinds, then text that starts with a non-space.
  const std::regex line(R"(\d+\.\d{3} (log|warn|error|call|event|state) \S.*)");
  std::istringstream lines(result.out);
  for (std::string l; std::getline(lines, l);) EXPECT_TRUE(std::regex_match(l, line)) << l;
  EXPECT_NE(result.out.find("0.000 call scene.load \"start\"\n"), std::string::npos) << result.out;
  // The click comes after half a second of frames, so its call is stamped 0.500. The dump that
  // follows sees the object inactive at the same time, without another frame, and its text is
  // kept.
  EXPECT_NE(result.out.find("0.500 call object.deactivate \"Canvas/Title\"\n"), std::string::npos);
  EXPECT_NE(result.out.find("0.500 state \"Canvas/Title\" active=false text=\"Incoming call\""),
            std::string::npos);
}

TEST_F(SimBinaryTest, BadInputExitsWithStatusTwo) {
  // An error inside a loaded file is expected as a chain: the scenario and its line, the JSON
  // file, then the path of the offending value within it. Lines count from 1, so the "load broken"
  // on the second line reports ":2:".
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
  // Only the status is checked here, so the wording printed for a missing argument may change
  // freely.
  EXPECT_EQ(Exec("").status, 2) << "no scenario given";
}

TEST_F(SimBinaryTest, AFolderGivenForAFileExitsWithStatusTwo) {
  // The folders carry the names of the files asked for, so the path exists and the error can't be
  // the one for a missing file.
  std::filesystem::create_directories(dir / "folder.scn");
  std::filesystem::create_directories(dir / "folder.json");
  std::filesystem::create_directories(dir / "scenes/room.json");
  const std::string play = (dir / "play.scn").string();
  // The --config row expects a position too, ":1:", though the folder is named on the command line
  // and the scenario holds just "frames 1".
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

// A data folder that is a file is refused at start; a picked file must be a regular file, and
// anything else (a folder, a device, a FIFO) is the same clear error as a missing one, at once.
TEST_F(SimBinaryTest, TheDataFolderAndPickedFilesMustBeWhatTheySay) {
  Write("data.txt", "not a folder");
  std::filesystem::create_directories(dir / "photos");
  // An assertion, because without the FIFO its row would test a missing file. Opening a FIFO for
  // reading normally blocks until a writer comes, and none does here, so the kind of file must be
  // known before such an open.
  ASSERT_EQ(mkfifo((dir / "fifo.png").c_str(), 0600), 0);
  const std::string play = (dir / "play.scn").string();
  const std::string setup = "load setup\nframes 1\n";
  const struct {
    std::string options, scenario, message;
  } cases[] = {
      {"--data '" + (dir / "data.txt").string() + "'", "frames 1",
       "--data " + QuoteExcerpt((dir / "data.txt").string()) + ": is a file, not a folder"},
      {"", setup + "pick Canvas/Form/Photo photos",
       play + ":3: cannot read the file " + QuoteExcerpt((dir / "photos").string()) +
           ": it is a folder"},
      {"", setup + "pick Canvas/Form/Photo fifo.png",
       play + ":3: cannot read the file " + QuoteExcerpt((dir / "fifo.png").string()) +
           ": it is not a regular file (a device, a FIFO or a socket)"},
      {"", setup + "pick Canvas/Form/Video /dev/zero",
       play + ":3: cannot read the file \"/dev/zero\": it is not a regular file (a device, a FIFO "
              "or a socket)"},
  };
  for (const auto& c : cases) {
    const Result result = Exec(c.options + " '" + Write("play.scn", c.scenario) + "'");
    EXPECT_EQ(result.status, 2) << c.message;
    EXPECT_EQ(result.err, "callstage-sim: " + c.message + "\n");
  }
}

// A save reaches the disk before it counts: the new file is synced before it is renamed into
// place, and the folder after.
TEST_F(SimBinaryTest, ASaveSyncsTheRecordAndItsFolderAroundTheSwitch) {
  if (std::system("strace -V >/dev/null 2>&1") != 0) GTEST_SKIP() << "strace is not installed";
  const std::string data = (dir / "data").string();
  const std::string calls = (dir / "calls.txt").string();
  const std::string play =
      Write("play.scn", "load setup\nframes 1\ntype Canvas/Form/Name Sam\nframes 1\n");
  // With -o the trace goes to its own file, so the output of the simulator can be dropped, and -f
  // follows threads and child processes too.
  const std::string command = "strace -f -qq -o '" + calls +
                              "' -e trace=openat,fsync,fdatasync,rename,renameat,renameat2 '" +
                              CALLSTAGE_SIM + "' --data '" + data + "' '" + play +
                              "' >/dev/null 2>&1";
  if (std::system(command.c_str()) != 0) GTEST_SKIP() << "strace cannot trace here";
  // The calls in order, with the descriptors they opened named by path.
  std::map<std::string, std::string> opened;
  // An openat of "/d/x" that returns 5, then fsync(5) = 0, becomes the step "sync /d/x".
  std::vector<std::string> steps;
  // A failed open returns -1, which \d+ doesn't match, so it names no descriptor. The next two
  // patterns likewise accept only calls that returned 0.
  const std::regex open(R"re(openat\(\w+, "([^"]+)".* = (\d+))re");
  const std::regex sync(R"re(f(?:data)?sync\((\d+)\) += 0)re");
  const std::regex rename(R"re(rename(?:at2?)?\(.*"([^"]+)", .*"([^"]+)".*\) += 0)re");
  std::istringstream lines(Read(calls));
  for (std::string line; std::getline(lines, line);) {
    std::smatch m;
    // Descriptor numbers are reused after a close, so the latest open wins, and each sync must be
    // named while its line is read, not after the loop.
    if (std::regex_search(line, m, open)) opened[m[2]] = m[1];
    if (std::regex_search(line, m, sync)) steps.push_back("sync " + opened[m[1]]);
    if (std::regex_search(line, m, rename)) steps.push_back("rename " + std::string(m[1]));
  }
  const std::string record = data + "/caller-profile.json.new";
  // The index of the first such step, or steps.size() if there is none.
  const auto at = [&](const std::string& step) {
    return std::find(steps.begin(), steps.end(), step) - steps.begin();
  };
  // Has to hold before the next check means anything. Once the rename is known to be there, a
  // missing sync gets the index steps.size(), which is larger, and fails the comparison.
  ASSERT_LT(at("rename " + record), static_cast<long>(steps.size())) << Read(calls);
  EXPECT_LT(at("sync " + record), at("rename " + record)) << Read(calls);
  // The search starts at the rename, so a sync of the folder before it doesn't count. The steps
  // sync record, rename record, sync data pass with indexes 0, 1 and 2.
  const auto folderSync =
      std::find(steps.begin() + at("rename " + record), steps.end(), "sync " + data);
  EXPECT_NE(folderSync, steps.end()) << Read(calls);
}

TEST_F(SimBinaryTest, FilesMayStartWithAByteOrderMark) {
  // The three bytes of the UTF-8 mark stay in a string of their own: written straight before
  // "config", the escape \xBF would take the c as another hex digit.
  const std::string mark = "\xEF\xBB\xBF";
  Write("scenes/room.json", mark + R"({"objects": [{"name": "A", "text": {"text": "in"}}]})");
  Write("app.json", mark + R"({"storePageLink": "https://example.com/app"})");
  // All three kinds of input carry the mark: the scenario, the config and the scene.
  const Result result = Sim(mark + "config app.json\nscenes scenes\nload room\nframes 1\ndump A\n");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_NE(result.out.find(R"(state "A" active=true text="in")"), std::string::npos) << result.out;
}

}  // namespace
}  // namespace cs::testing
