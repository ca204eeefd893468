// Headless storage: records kept in memory or in a folder, written beside the old one and
// then switched; refused writes leave the previous record; picked files checked and
// downscaled before they are kept.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/headless/headless_media.h"
#include "platform/media_limits.h"
#include "support/test_engine.h"
#include "support/test_folder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

namespace cs {
namespace {

namespace fs = std::filesystem;
using testing::TestEngine;
using testing::TestFolder;

std::string Png(int width, int height) {
  std::string pixels(static_cast<std::size_t>(width) * height * 3, '\x60');
  std::string png;
  stbi_write_png_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
      },
      &png, width, height, 3, pixels.data(), width * 3);
  return png;
}

std::string ReadAll(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

struct StorageHarness {
  explicit StorageHarness(const fs::path& dir = {}) {
    storage().SetDirectory(dir.string());
    app.engine().service<StorageService>().failed.Subscribe(
        [this](const std::string&, const std::string& why) { failures.push_back(why); });
  }
  HeadlessStorage& storage() { return app.backend().headlessStorage(); }
  StorageService& service() { return app.engine().service<StorageService>(); }
  TestEngine app;
  std::vector<std::string> failures;
};

TEST(HeadlessStorage, RecordsLastTheRunWithoutAFolderAndAcrossRunsWithOne) {
  {
    StorageHarness h;
    EXPECT_FALSE(h.service().Read("caller-profile"));
    h.service().Write("caller-profile", "{\"a\":1}", {});
    EXPECT_EQ(h.service().Read("caller-profile"), "{\"a\":1}");
  }
  const TestFolder folder;
  const fs::path dir = folder / "data";
  const std::string key = [&] {
    StorageHarness first(dir);
    const std::string media = first.storage().AddPicked(Png(4, 4));
    first.service().Write("caller-profile", "one", {media});
    EXPECT_EQ(first.app.Lines().back(),
              "call storage.write \"caller-profile\" [\"" + media + "\"]");
    return media;
  }();
  StorageHarness second(dir);
  EXPECT_EQ(second.service().Read("caller-profile"), "one");
  ASSERT_NE(second.storage().Media(key), nullptr);
  EXPECT_EQ(*second.storage().Media(key), Png(4, 4));
}

TEST(HeadlessStorage, ARefusedOrInterruptedWriteLeavesThePreviousRecordWhole) {
  const TestFolder folder;
  const fs::path dir = folder / "data";
  StorageHarness h(dir);
  const std::string first = h.storage().AddPicked(Png(2, 2));
  h.service().Write("caller-profile", "first", {first});
  h.storage().full = true;
  h.service().Write("caller-profile", "second", {});
  EXPECT_EQ(h.failures, std::vector<std::string>{
                            "There is no room left to save the caller; the previous one is kept."});
  EXPECT_EQ(h.service().Read("caller-profile"), "first");
  EXPECT_TRUE(fs::exists(dir / "media" / first));
  // A write cut off before its switch leaves a .new file beside the record; it is not read.
  std::ofstream(dir / "caller-profile.json.new") << "half";
  EXPECT_EQ(h.service().Read("caller-profile"), "first");
  // Media no record names any more goes once a later write has switched.
  h.storage().full = false;
  const std::string second = h.storage().AddPicked(Png(3, 3));
  h.service().Write("caller-profile", "third", {second});
  EXPECT_EQ(ReadAll(dir / "caller-profile.json"), "third");
  EXPECT_FALSE(fs::exists(dir / "media" / first));
  EXPECT_TRUE(fs::exists(dir / "media" / second));
  // Media that was never picked is refused, not written as a dangling name.
  h.service().Write("caller-profile", "fourth", {"media-0000000000000000"});
  EXPECT_EQ(h.failures.size(), 2u);
  EXPECT_EQ(h.service().Read("caller-profile"), "third");
}

TEST(HeadlessStorage, KeysThatAreNotNamesNeverReachTheDisk) {
  const TestFolder folder;
  const fs::path dir = folder / "data";
  StorageHarness h(dir);
  for (const char* key : {"../outside", "a/b", "", "x.json"}) {
    h.service().Write(key, "text", {});
    EXPECT_FALSE(h.service().Read(key)) << key;
  }
  EXPECT_FALSE(fs::exists(folder / "outside.json"));
  EXPECT_EQ(h.app.Texts(TraceKind::Error).size(), 8u);
}

// Each of the files a write creates before its switch can fail to be created (here a folder
// stands in its way): the write is refused, and the earlier record and its media stay.
TEST(HeadlessStorage, AWriteWhoseNewFileCannotBeCreatedKeepsTheEarlierRecordAndMedia) {
  for (const char* blocked :
       {"caller-profile.json.new", "caller-profile.media.new", "media/NEW.new"}) {
    SCOPED_TRACE(blocked);
    const TestFolder folder;
    const fs::path dir = folder / "data";
    StorageHarness h(dir);
    const std::string earlier = h.storage().AddPicked(Png(2, 2));
    h.service().Write("caller-profile", "first", {earlier});
    const std::string later = h.storage().AddPicked(Png(3, 3));
    std::string path = blocked;
    if (const auto at = path.find("NEW"); at != std::string::npos) path.replace(at, 3, later);
    fs::create_directories(dir / path / "inside");
    h.service().Write("caller-profile", "second", {later});
    EXPECT_EQ(h.failures.size(), 1u);
    EXPECT_EQ(h.service().Read("caller-profile"), "first");
    EXPECT_EQ(ReadAll(dir / "media" / earlier), Png(2, 2));
    StorageHarness next(dir);  // as the next run finds it
    EXPECT_EQ(next.service().Read("caller-profile"), "first");
    ASSERT_NE(next.storage().Media(earlier), nullptr);
    EXPECT_EQ(*next.storage().Media(earlier), Png(2, 2));
  }
}

// Media is read by a plain name only: a key that climbs out of the media folder, or names a
// path, reads nothing, and a write naming one is refused.
TEST(HeadlessStorage, MediaUnderAKeyThatIsNotANameReadsNothing) {
  const TestFolder folder;
  const fs::path dir = folder / "data";
  fs::create_directories(dir / "media" / "sub");
  for (const fs::path& file : {folder / "secret", dir / "secret", dir / "media" / "sub" / "x"}) {
    std::ofstream(file) << "private";
  }
  StorageHarness h(dir);
  for (const char* key : {"../secret", "../../secret", "sub/x", "./sub/x", "", "."}) {
    EXPECT_EQ(h.storage().Media(key), nullptr) << key;
    h.service().Write("caller-profile", "record", {key});
    EXPECT_FALSE(h.service().Read("caller-profile")) << key;
  }
}

TEST(HeadlessMedia, PickedFilesAreCheckedAndPhotosDownscaledBeforeTheyAreKept) {
  const std::string big = Png(1600, 900);
  std::string huge = Png(8, 8);
  huge.resize(30u * 1024u * 1024u, '\0');
  const struct {
    const char* what;
    std::string bytes;
    FilePicker::Accept accept;
    const char* error;  // nullptr: accepted
    int width, height;
  } cases[] = {
      {"a large photo", big, FilePicker::Accept::Image, nullptr, 1024, 576},
      {"a tall photo", Png(300, 2048), FilePicker::Accept::Image, nullptr, 150, 1024},
      {"a small photo", Png(40, 30), FilePicker::Accept::Image, nullptr, 40, 30},
      {"30 MB", huge, FilePicker::Accept::Image, media::kPhotoTooLarge, 0, 0},
      {"text named .png", "just some text\n", FilePicker::Accept::Image, media::kNotAPicture, 0, 0},
      {"a cut-off PNG", big.substr(0, 200), FilePicker::Accept::Image, media::kPictureUnreadable, 0,
       0},
      {"an MP4",
       std::string("\0\0\0\x18"
                   "ftypmp42",
                   12) +
           "rest",
       FilePicker::Accept::Video, nullptr, 0, 0},
      {"a picture as video", big, FilePicker::Accept::Video, media::kVideoUnplayable, 0, 0},
  };
  for (const auto& c : cases) {
    StorageHarness h;
    const PickedFile file = ImportPickedFile("file", c.bytes, c.accept, h.storage());
    if (c.error != nullptr) {
      EXPECT_EQ(file.error, c.error) << c.what;
      EXPECT_TRUE(file.media.empty()) << c.what;
      continue;
    }
    EXPECT_TRUE(file.error.empty()) << c.what << ": " << file.error;
    ASSERT_NE(h.storage().Media(file.media), nullptr) << c.what;
    if (c.accept == FilePicker::Accept::Video) continue;
    EXPECT_EQ(file.width, c.width) << c.what;
    EXPECT_EQ(file.height, c.height) << c.what;
    const std::string& kept = *h.storage().Media(file.media);
    int w = 0, h2 = 0, n = 0;
    ASSERT_TRUE(stbi_info_from_memory(reinterpret_cast<const stbi_uc*>(kept.data()),
                                      static_cast<int>(kept.size()), &w, &h2, &n))
        << c.what;
    EXPECT_EQ(w, c.width) << c.what;
    EXPECT_EQ(h2, c.height) << c.what;
  }
}

}  // namespace
}  // namespace cs
