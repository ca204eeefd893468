// The set-up screen's callers: added from presets, duplicated, chosen and deleted, with their
// media kept while a caller names it.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "caller/caller_presets.h"
#include "caller/caller_setup.h"
#include "caller_harness.h"
#include "support/test_folder.h"

namespace cs::testing {
namespace {

namespace fs = std::filesystem;

// The callers' names in stored order and the name of the one last used. The defaulted comparison
// covers both, so a wrong order fails as well as a wrong choice.
struct Shown {
  std::vector<std::string> names;
  std::string last;
  friend bool operator==(const Shown&, const Shown&) = default;
};

// GoogleTest finds this through argument-dependent lookup and prints readable names when a
// comparison fails.
std::ostream& operator<<(std::ostream& out, const Shown& shown) {
  for (const std::string& name : shown.names) out << name << ", ";
  return out << "last " << shown.last;
}

// The steps share one app and one folder, and each starts from what the step before left, so
// moving or dropping one changes what the later ones must expect. The photo's file links them: it
// must be on disk just while a stored caller names its key.
TEST(CallerSetupList, CallersAreAddedDuplicatedChosenAndDeletedAndTheirMediaGoesWithTheLast) {
  // Declared before the app so that it is destroyed after it, since the app's storage works in
  // this folder.
  const TestFolder folder;
  TestApp app;
  app.backend().headlessStorage().SetDirectory((folder / "data").string());
  app.LoadAppScene("setup");
  app.Frames(1);
  Engine& e = app.engine();
  // No caller names this key yet, so the first step expects no file for it. The file is expected
  // once the second step has saved the photo with Mom.
  const std::string photo = app.backend().headlessStorage().AddPicked("a photo");
  const fs::path photoFile = folder / "data" / "media" / photo;
  auto click = [&](const char* path) { e.Press(app.Object(path)); };
  const struct {
    const char* what;
    std::function<void()> act;
    Shown stored;
    const char* status;
    bool photoKept;
  } steps[] = {
      {"a preset added",
       [&] {
         click("Canvas/Form/Callers/Add");
         click("Canvas/Presets/Preset1");
       },
       {{"Alex Morgan", "Mom"}, "Mom"},
       "Added Mom",
       false},
      {"a photo picked",
       [&] {
         e.PickFile(app.Object("Canvas/Form/Photo"), PickedFile{"face.png", photo, 4, 3, ""});
       },
       {{"Alex Morgan", "Mom"}, "Mom"},
       "Saved",
       true},
      {"duplicated",
       [&] { click("Canvas/Form/Callers/Duplicate"); },
       {{"Alex Morgan", "Mom", "Mom (copy)"}, "Mom (copy)"},
       "Added Mom (copy)",
       true},
      {"the first chosen",
       [&] { e.Choose(app.Object("Canvas/Form/Callers/List"), 0); },
       {{"Alex Morgan", "Mom", "Mom (copy)"}, "Alex Morgan"},
       "",
       true},
      {"the original deleted: the copy keeps the photo",
       [&] {
         // Delete acts on the chosen caller, so Mom is chosen first. The copy has the same photo
         // key, so the file must outlive the original. The copy then moves up to index 1 and is
         // the one chosen.
         e.Choose(app.Object("Canvas/Form/Callers/List"), 1);
         click("Canvas/Form/Callers/Delete");
         click("Canvas/ConfirmDelete/Confirm");
       },
       {{"Alex Morgan", "Mom (copy)"}, "Mom (copy)"},
       "Deleted Mom",
       true},
      {"a deletion asked and kept",
       [&] {
         // Keeping the caller changes nothing, so the status still tells of the deletion before.
         click("Canvas/Form/Callers/Delete");
         click("Canvas/ConfirmDelete/Keep");
       },
       {{"Alex Morgan", "Mom (copy)"}, "Mom (copy)"},
       "Deleted Mom",
       true},
      {"the copy deleted: the photo goes",
       [&] {
         // The last use of the key goes with this caller, and so does the file. No caller follows
         // in the list, so the choice falls to the one before, Alex Morgan.
         click("Canvas/Form/Callers/Delete");
         click("Canvas/ConfirmDelete/Confirm");
       },
       {{"Alex Morgan"}, "Alex Morgan"},
       "Deleted Mom (copy)",
       false},
      {"the only caller is kept",
       [&] { click("Canvas/Form/Callers/Delete"); },
       {{"Alex Morgan"}, "Alex Morgan"},
       "This is your only caller: change it instead.",
       false},
  };
  for (const auto& step : steps) {
    step.act();
    app.Frames(1);
    std::string problem;
    // If no record comes back, the empty string is refused with a reason, which the ASSERT below
    // then prints.
    const auto list =
        CallerListFromRecord(e.service<StorageService>().Read(kProfileKey).value_or(""), problem);
    ASSERT_TRUE(list) << step.what << ": " << problem;
    Shown stored{{}, list->LastUsed().profile.name};
    for (const Caller& caller : list->callers) stored.names.push_back(caller.profile.name);
    EXPECT_EQ(stored, step.stored) << step.what;
    // The form's list and name field must agree with the stored record, so a change that is saved
    // but not shown, or shown but not saved, fails.
    EXPECT_EQ(app.Object("Canvas/Form/Callers/List").Get<Choice>()->options, step.stored.names)
        << step.what;
    EXPECT_EQ(app.Object("Canvas/Form/Name").Get<TextField>()->value, step.stored.last)
        << step.what;
    EXPECT_EQ(app.Object("Canvas/Form/Status").Get<Text>()->text, step.status) << step.what;
    EXPECT_EQ(fs::exists(photoFile), step.photoKept) << step.what;
    // The dialog must be closed after Confirm and Keep alike. The last step presses neither, so
    // there it shows that Delete refuses without asking.
    EXPECT_FALSE(app.Object("Canvas/ConfirmDelete").activeSelf()) << step.what;
  }
}

TEST(CallerSetupList, TwentyCallersAreTheMostAndACopyKeepsItsNameWithinForty) {
  CallerHarness h("setup");
  // 39 letters and an é make 40 characters, the longest name allowed, though they take 41 bytes.
  h.app.engine().TypeText(h.app.Object("Canvas/Form/Name"), std::string(39, 'a') + "\u00E9");
  h.app.Frames(1);
  h.app.engine().Press(h.app.Object("Canvas/Form/Callers/Duplicate"));
  h.app.Frames(1);
  // The ending " (copy)" takes 7 characters, which leaves 40 - 7 = 33 for the old name; six
  // letters and the é are cut.
  EXPECT_EQ(h.app.Object("Canvas/Form/Name").Get<TextField>()->value,
            std::string(33, 'a') + " (copy)");
  // The original and its first copy make two callers, so counting starts at 2. With a limit of 20,
  // 18 more presses fill the list exactly.
  for (std::size_t i = 2; i < CallerList::kMaxCallers; ++i) {
    h.app.engine().Press(h.app.Object("Canvas/Form/Callers/Duplicate"));
  }
  h.app.Frames(1);
  const std::string before = h.Stored();
  // Both ways of adding a caller are tried on the full list. Neither may change the stored record,
  // which is compared whole at the end.
  h.app.engine().Press(h.app.Object("Canvas/Form/Callers/Duplicate"));
  h.app.engine().Press(h.app.Object("Canvas/Form/Callers/Add"));
  h.app.engine().Press(h.app.Object("Canvas/Presets/Preset2"));
  h.app.Frames(1);
  EXPECT_EQ(h.app.Object("Canvas/Form/Status").Get<Text>()->text, kListFull);
  EXPECT_EQ(h.app.Object("Canvas/Form/Callers/List").Get<Choice>()->options.size(),
            CallerList::kMaxCallers);
  EXPECT_EQ(h.Stored(), before);
}

// A new caller starts as its preset says, and the call rings with the caller chosen.
TEST(CallerSetupList, APresetCallerIsTheOneTheCallRingsWith) {
  // Each preset gets a new app, so callers added for one preset are not in the list for the next.
  for (std::size_t preset = 0; preset < kCallerPresets.size(); ++preset) {
    TestApp app;
    app.LoadAppScene("setup");
    app.Frames(1);
    app.engine().Press(app.Object("Canvas/Form/Callers/Add"));
    // The buttons count from 1 and the array from 0, so kCallerPresets[0] belongs to Preset1.
    app.engine().Press(app.Object("Canvas/Presets/Preset" + std::to_string(preset + 1)));
    app.Frames(1);
    const CallerPreset& p = kCallerPresets[preset];
    EXPECT_EQ(app.Object("Canvas/Form/Message").Get<TextField>()->value, p.message) << p.name;
    EXPECT_EQ(app.Object("Canvas/Form/Ringtone").Get<Choice>()->selected, p.ringtone) << p.name;
    EXPECT_EQ(app.Object("Canvas/Form/Picture").Get<Choice>()->selected, p.avatar) << p.name;
    EXPECT_EQ(app.Object("Canvas/Presets/Preset" + std::to_string(preset + 1)).Get<Button>()->label,
              p.name);
    app.engine().Press(app.Object("Canvas/Start"));
    app.Frames(2);
    // Adding a caller also chooses it: nothing was picked from the list, yet the call must show
    // the preset's name and not that of the caller the app began with.
    EXPECT_EQ(app.Object("Canvas/Incoming/CallerName").Get<Text>()->text, p.name);
  }
}

}  // namespace
}  // namespace cs::testing
