// Headless storage: records kept in memory or in a folder, written beside the old one and
// then switched; refused writes leave the previous record; picked files checked and
// downscaled before they are kept.
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <cerrno>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include "dsp/sound_file.h"
#include "platform/headless/headless_media.h"
#include "platform/headless/store_files.h"
#include "platform/media_limits.h"
#include "support/test_engine.h"
#include "support/test_folder.h"

#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#define STBI_WRITE_NO_STDIO
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <memory>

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

// Bytes no compression shrinks: a picked photo's kept file of about that size.
std::string Noise(std::size_t size) {
  std::mt19937 random(7);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  std::error_code error;
  for (const auto& entry : fs::directory_iterator(folder, error)) {
    names.push_back(entry.path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

// A JPEG whose top half is white and bottom half black, with an EXIF orientation unless 0.
std::string Jpeg(int width, int height, int orientation) {
  std::string pixels(static_cast<std::size_t>(width) * height * 3, '\0');
  std::fill_n(pixels.begin(), pixels.size() / 2, '\xFF');
  std::string jpeg;
  stbi_write_jpg_to_func(
      [](void* out, void* data, int size) {
        static_cast<std::string*>(out)->append(static_cast<const char*>(data), size);
      },
      &jpeg, width, height, 3, pixels.data(), 90);
  if (orientation == 0) return jpeg;
  // APP1: "Exif", a big-endian TIFF header, one directory entry (0x0112, SHORT, 1, value).
  const std::string exif = std::string(
                               "\xFF\xE1\x00\x22"
                               "Exif\0\0MM\0\x2A\0\0\0\x08\0\x01\x01\x12\0\x03\0\0\0\x01\0",
                               29) +
                           static_cast<char>(orientation) + std::string(6, '\0');
  return jpeg.insert(2, exif);
}

// `file` with the big-endian 32-bit numbers `width` and `height` written at `at`.
std::string Claiming(std::string file, std::size_t at, std::uint32_t width, std::uint32_t height,
                     int bytes = 4) {
  for (int i = 0; i < bytes; ++i) {
    file[at + i] = static_cast<char>(width >> (8 * (bytes - 1 - i)));
    file[at + bytes + i] = static_cast<char>(height >> (8 * (bytes - 1 - i)));
  }
  return file;
}

// A JPEG whose frame header claims `width` x `height`.
std::string JpegClaiming(std::uint16_t width, std::uint16_t height) {
  std::string jpeg = Jpeg(8, 8, 0);
  const std::size_t frame = jpeg.find("\xFF\xC0");
  jpeg[frame + 5] = static_cast<char>(height >> 8);
  jpeg[frame + 6] = static_cast<char>(height);
  jpeg[frame + 7] = static_cast<char>(width >> 8);
  jpeg[frame + 8] = static_cast<char>(width);
  return jpeg;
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

TEST(HeadlessStorage, ASaveRemovesOnlyFilesTheStoreWrote) {
  const TestFolder folder;
  const fs::path dir = folder / "data";
  const fs::path elsewhere = folder / "elsewhere";
  const std::vector<std::string> users = {"holiday.jpg", "media-0123456789abcdef.txt", "media-x"};
  fs::create_directories(dir / "media");
  fs::create_directories(elsewhere);
  for (const std::string& name : users) {
    std::ofstream(dir / "media" / name) << "the user's";
    std::ofstream(elsewhere / name) << "the user's";
  }
  // Files named as the store names its own, but not written by it: out of the folder, or links.
  std::ofstream(elsewhere / "media-0123456789abcdef") << "the user's";
  fs::create_symlink(elsewhere / "media-0123456789abcdef",
                     dir / "media" / "media-00000000000000ff");
  // The store's own leftovers: media no record names, and a file cut off while it was written.
  std::ofstream(dir / "media" / "media-00000000000000aa") << "old";
  std::ofstream(dir / "media" / "media-00000000000000bb.new") << "cut off";
  StorageHarness h(dir);
  h.service().Write("caller-profile", "a name change", {});
  std::vector<std::string> kept = users;
  kept.push_back("media-00000000000000ff");
  std::sort(kept.begin(), kept.end());
  EXPECT_EQ(Names(dir / "media"), kept);
  EXPECT_EQ(h.failures, std::vector<std::string>{});

  // A media folder that is a link out of the data folder is not used at all.
  const fs::path linked = folder / "linked";
  fs::create_directories(linked);
  fs::create_directory_symlink(elsewhere, linked / "media");
  StorageHarness l(linked);
  l.service().Write("caller-profile", "a name change", {});
  const std::string photo = l.storage().AddPicked(Png(2, 2));
  l.service().Write("caller-profile", "with a photo", {photo});
  EXPECT_EQ(l.failures,
            std::vector<std::string>{"The caller cannot be saved: " + QuotedPath(linked / "media") +
                                     " is in the way of the app's own files; the previous "
                                     "one is kept."});
  EXPECT_EQ(l.service().Read("caller-profile"), "a name change");
  std::vector<std::string> outside = users;
  outside.push_back("media-0123456789abcdef");
  std::sort(outside.begin(), outside.end());
  EXPECT_EQ(Names(elsewhere), outside);
}

// A write that fails says why, removes what it half wrote (so the next write starts clean)
// and keeps the previous record.
TEST(HeadlessStorage, AFailedWriteSaysWhyAndLeavesNothingHalfWritten) {
  const TestFolder folder;
  const fs::path dir = folder / "data";
  StorageHarness h(dir);
  h.service().Write("caller-profile", "first", {});
  {
    // A disk with room for a record but not for the photo (a file size limit fails the
    // write as a full disk does).
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit before{};
    getrlimit(RLIMIT_FSIZE, &before);
    rlimit small = before;
    small.rlim_cur = 64 * 1024;
    setrlimit(RLIMIT_FSIZE, &small);
    const std::string photo = h.storage().AddPicked(Noise(256 * 1024));
    h.service().Write("caller-profile", "with a photo", {photo});
    h.service().Write("caller-profile", "a name change", {});
    setrlimit(RLIMIT_FSIZE, &before);
    std::signal(SIGXFSZ, SIG_DFL);
  }
  EXPECT_EQ(h.failures, std::vector<std::string>{
                            "There is no room left to save the caller; the previous one is kept."});
  EXPECT_EQ(Names(dir / "media"), std::vector<std::string>{});
  EXPECT_EQ(h.service().Read("caller-profile"), "a name change");

  // A folder of the user's where the store puts a record's new text.
  fs::create_directory(dir / "caller-profile.json.new");
  h.service().Write("caller-profile", "blocked", {});
  ASSERT_EQ(h.failures.size(), 2u);
  EXPECT_EQ(h.failures[1],
            "The caller cannot be saved: " + QuotedPath(dir / "caller-profile.json.new") +
                " is in the way of the app's own files; the previous one is kept.");
  EXPECT_EQ(h.service().Read("caller-profile"), "a name change");
  EXPECT_TRUE(fs::is_directory(dir / "caller-profile.json.new"));

  // Reasons that need a read-only disk or another user to show.
  const fs::path file = "/data/caller-profile.json.new";
  const struct {
    int error;
    std::string message;
  } reasons[] = {
      {ENOSPC, "There is no room left to save the caller; the previous one is kept."},
      {EDQUOT, "There is no room left to save the caller; the previous one is kept."},
      {EROFS,
       "The caller cannot be saved: the folder \"/data\" is read-only; the previous one "
       "is kept."},
      {EACCES,
       "The caller cannot be saved: the folder \"/data\" is read-only; the previous one "
       "is kept."},
      {EIO, "The caller could not be saved (Input/output error); the previous one is kept."},
  };
  for (const auto& r : reasons) EXPECT_EQ(WriteProblem(r.error, file), r.message) << r.error;
}

// Only regular files are read, and never more than a limit: a device or a FIFO does not
// block or grow, a file claiming to be huge is not read.
TEST(HeadlessStorage, OnlyRegularFilesOfAtMostTheLimitAreRead) {
  const TestFolder folder;
  const fs::path fifo = folder / "fifo";
  ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);
  const fs::path sparse = folder / "sparse";
  std::ofstream(sparse).close();
  fs::resize_file(sparse, 2ull * 1024 * 1024 * 1024);
  std::ofstream(folder / "small") << "12345";
  using Fault = FileContent::Fault;
  const struct {
    fs::path path;
    Fault fault;
  } cases[] = {
      {folder / "small", Fault::None},  {folder / "missing", Fault::Missing},
      {folder.path(), Fault::NotAFile}, {fifo, Fault::NotAFile},
      {"/dev/zero", Fault::NotAFile},   {sparse, Fault::TooLarge},
      {"/proc/self/maps", Fault::None},
  };
  for (const auto& c : cases) {
    const FileContent content = ReadRegularFile(c.path, 1024 * 1024);
    EXPECT_EQ(content.fault, c.fault) << c.path;
    EXPECT_LE(content.bytes.size(), 1024u * 1024u) << c.path;
  }
  EXPECT_EQ(ReadRegularFile(folder / "small", 5).bytes, "12345");
  EXPECT_EQ(ReadRegularFile(folder / "small", 4).fault, Fault::TooLarge);

  // The store reads its records the same way.
  const fs::path dir = folder / "data";
  fs::create_directories(dir);
  StorageHarness h(dir);
  const struct {
    const char* key;
    void (*make)(const fs::path&);
  } records[] = {
      {"fifo", [](const fs::path& p) { mkfifo(p.c_str(), 0600); }},
      {"folder", [](const fs::path& p) { fs::create_directory(p); }},
      {"huge",
       [](const fs::path& p) { std::ofstream(p) << std::string(kMaxRecordBytes + 1, ' '); }},
  };
  for (const auto& r : records) {
    r.make(dir / (std::string(r.key) + ".json"));
    EXPECT_FALSE(h.service().Read(r.key)) << r.key;
  }
  EXPECT_EQ(h.app.Texts(TraceKind::Error).size(), std::size(records));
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
      {"a PGM", "P5\n4 4\n255\n" + std::string(16, '\x40'), FilePicker::Accept::Image,
       media::kNotAPicture, 0, 0},
      {"a PNG claiming 23000 x 23000", Claiming(Png(8, 8), 16, 23000, 23000),
       FilePicker::Accept::Image, media::kPictureTooManyPixels, 0, 0},
      {"a PNG of 16384 x 16384", Claiming(Png(8, 8), 16, 16384, 16384), FilePicker::Accept::Image,
       media::kPictureTooManyPixels, 0, 0},
      {"a JPEG claiming 20000 x 20000", JpegClaiming(20000, 20000), FilePicker::Accept::Image,
       media::kPictureTooManyPixels, 0, 0},
      {"a WebM", std::string("\x1A\x45\xDF\xA3rest"), FilePicker::Accept::Video, nullptr, 0, 0},
      {"an MP4",
       std::string("\0\0\0\x18"
                   "ftypmp42",
                   12) +
           "rest",
       FilePicker::Accept::Video, nullptr, 0, 0},
      {"a picture as video", big, FilePicker::Accept::Video, media::kNotAVideo, 0, 0},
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

namespace cs {
namespace {

// A phone's portrait photo is stored on its side with an EXIF orientation; it is kept upright.
TEST(HeadlessMedia, PhotosAreKeptUprightByTheirExifOrientation) {
  const struct {
    int orientation;
    int width, height;   // kept
    int whiteX, whiteY;  // a point of the white half, in the kept picture
  } cases[] = {
      {0, 1024, 768, 512, 100}, {1, 1024, 768, 512, 100}, {3, 1024, 768, 512, 668},
      {6, 768, 1024, 668, 512}, {8, 768, 1024, 100, 512},
  };
  for (const auto& c : cases) {
    StorageHarness h;
    const PickedFile file = ImportPickedFile("portrait.jpg", Jpeg(1600, 1200, c.orientation),
                                             FilePicker::Accept::Image, h.storage());
    ASSERT_EQ(file.error, "") << c.orientation;
    EXPECT_EQ(file.width, c.width) << c.orientation;
    EXPECT_EQ(file.height, c.height) << c.orientation;
    const std::string& kept = *h.storage().Media(file.media);
    int w = 0, h2 = 0, n = 0;
    std::unique_ptr<stbi_uc, void (*)(void*)> pixels(
        stbi_load_from_memory(reinterpret_cast<const stbi_uc*>(kept.data()),
                              static_cast<int>(kept.size()), &w, &h2, &n, 1),
        stbi_image_free);
    ASSERT_TRUE(pixels) << c.orientation;
    const auto at = [&](int x, int y) { return pixels.get()[y * w + x]; };
    EXPECT_GT(at(c.whiteX, c.whiteY), 200) << c.orientation;
    EXPECT_LT(at(w - 1 - c.whiteX, h2 - 1 - c.whiteY), 50) << c.orientation;
  }
  // The portrait the browser tests pick too: both backends keep it at this size.
  StorageHarness h;
  const PickedFile portrait =
      ImportPickedPath(CALLSTAGE_SOURCE_DIR "/tests/scenarios/media/portrait.jpg",
                       FilePicker::Accept::Image, h.storage());
  EXPECT_EQ(portrait.error, "");
  EXPECT_EQ(portrait.width, 768);
  EXPECT_EQ(portrait.height, 1024);
}

}  // namespace
}  // namespace cs

namespace cs {
namespace {

// A sound file of `seconds` of a tone, as `format` writes it.
std::string SoundBytes(double seconds, SoundFormat format = SoundFormat::Wav16) {
  const testing::TestFolder folder;
  const auto path = folder / "sound";
  AudioClip clip;
  clip.sampleRate = 8000;
  clip.channels = 1;
  clip.samples.assign(static_cast<std::size_t>(seconds * clip.sampleRate), 0.25f);
  WriteSoundFile(path.string(), clip, format);
  return ReadRegularFile(path, media::kMaxSoundBytes * 4).bytes;
}

TEST(HeadlessMedia, PickedSoundsAreCheckedByKindSizeDecodingAndLength) {
  std::string huge = SoundBytes(1);
  huge.resize(media::kMaxSoundBytes + 1, '\0');
  const std::string wav = SoundBytes(2.5);
  const struct {
    const char* what;
    std::string bytes;
    const char* error;  // nullptr: accepted
    int milliseconds;
  } cases[] = {
      {"a WAV", wav, nullptr, 2500},
      {"an Ogg Opus", SoundBytes(1, SoundFormat::OggOpus), nullptr, 1000},
      {"a minute", SoundBytes(60), nullptr, 60000},
      {"a minute and a bit", SoundBytes(60.5), media::kRingtoneTooLong, 0},
      {"over 5 MB", huge, media::kSoundTooLarge, 0},
      {"text", "just some text\n", media::kNotASound, 0},
      {"a picture", Png(8, 8), media::kNotASound, 0},
      {"a WAV cut after its header", wav.substr(0, 12), media::kSoundCannotPlay, 0},
      {"an MP3 tag and nothing", "ID3\x03" + std::string(60, '\0'), media::kSoundCannotPlay, 0},
      {"no samples", SoundBytes(0), media::kSoundCannotPlay, 0},
  };
  for (const auto& c : cases) {
    StorageHarness h;
    const PickedFile file =
        ImportPickedFile("file", c.bytes, FilePicker::Accept::Sound, h.storage());
    if (c.error != nullptr) {
      EXPECT_EQ(file.error, c.error) << c.what;
      EXPECT_TRUE(file.media.empty()) << c.what;
      continue;
    }
    EXPECT_EQ(file.error, "") << c.what;
    EXPECT_EQ(file.milliseconds, c.milliseconds) << c.what;
    ASSERT_NE(h.storage().Media(file.media), nullptr) << c.what;
    EXPECT_EQ(*h.storage().Media(file.media), c.bytes) << c.what << ": kept as picked";
  }
}

}  // namespace
}  // namespace cs
