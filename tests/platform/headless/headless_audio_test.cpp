/*
 * Checks sound files and headless audio output from the file format up to the engine. Clips are
 * written to a temporary folder and read back directly, or loaded by name through AudioService,
 * which reports failures to a trace sink. Other tests play clips through the mixer, then read the
 * output spectrum or count the voices still playing. Tests that depend on playback advance the app
 * by frames, or render the mixer directly when an exact sample count matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <numbers>

#include "dsp/frequency_analyzer.h"
#include "dsp/sound_file.h"
#include "platform/headless/headless_audio.h"
#include "support/test_engine.h"
#include "support/test_folder.h"

namespace cs::testing {
namespace {

TEST(SoundFile, WritesAndReadsBack16BitPcmClipped) {
  const TestFolder folder;
  const auto path = folder / "test.wav";
  AudioClip clip;
  clip.sampleRate = 22050;
  clip.channels = 2;
  clip.samples = {0.0f, 0.5f, -0.25f, 1.0f, 3.0f, -3.0f};
  WriteSoundFile(path.string(), clip);
  const AudioClip read = ReadSoundFile(path.string());
  EXPECT_EQ(read.sampleRate, 22050);
  EXPECT_EQ(read.channels, 2);
  const std::vector<float> clipped = {0.0f, 0.5f, -0.25f, 1.0f, 1.0f, -1.0f};
  ASSERT_EQ(read.samples.size(), clipped.size());
  for (std::size_t i = 0; i < clipped.size(); ++i) {
    EXPECT_NEAR(read.samples[i], clipped[i], 1.0 / 32768) << i;
  }
}

// Half a second of a 440 Hz tone at 48 kHz, stereo, the right channel at half level.
AudioClip Tone() {
  AudioClip clip;
  clip.sampleRate = 48000;
  clip.channels = 2;
  for (int i = 0; i < 24000; ++i) {
    const float v = 0.6f * static_cast<float>(std::sin(2 * std::numbers::pi * 440 * i / 48000.0));
    // Samples are interleaved, left then right, so the 24000 frames make 48000 samples.
    clip.samples.insert(clip.samples.end(), {v, v / 2});
  }
  return clip;
}

// Root mean square over the interleaved samples of both channels. The loop runs to the length of
// `a`, so `b` must be at least as long; an empty `a` gives 0/0, which is NaN and fails a less-than
// check.
double RmsDifference(const AudioClip& a, const AudioClip& b) {
  double sum = 0;
  for (std::size_t i = 0; i < a.samples.size(); ++i) {
    sum += (a.samples[i] - b.samples[i]) * (a.samples[i] - b.samples[i]);
  }
  return std::sqrt(sum / static_cast<double>(a.samples.size()));
}

TEST(SoundFile, EachFormatReadsBackTheSameLengthAndNearlyTheSameSound) {
  const struct {
    SoundFormat format;
    const char* extension;
    double rmsLimit;   // the format's loss on this tone
    double sizeLimit;  // file size as a fraction of 16-bit samples
  } cases[] = {{SoundFormat::Wav16, ".wav", 1.0 / 32768, 1.01},
               {SoundFormat::OggOpus, ".ogg", 0.05, 0.15}};
  const TestFolder folder;
  const AudioClip tone = Tone();
  for (const auto& c : cases) {
    const auto path = folder / (std::string("tone") + c.extension);
    WriteSoundFile(path.string(), tone, c.format);
    const AudioClip read = ReadSoundFile(path.string());
    EXPECT_EQ(read.sampleRate, 48000) << c.extension;
    EXPECT_EQ(read.channels, 2) << c.extension;
    // Stops the test on a length mismatch, since RmsDifference below indexes both clips by one
    // length.
    ASSERT_EQ(read.samples.size(), tone.samples.size()) << c.extension;
    EXPECT_LT(RmsDifference(read, tone), c.rmsLimit) << c.extension;
    // Two bytes for each of the 48000 samples is 96000 bytes, so the WAV may take 96960, leaving
    // room for its header, and the Ogg file 14400.
    EXPECT_LT(static_cast<double>(std::filesystem::file_size(path)),
              c.sizeLimit * 2 * tone.samples.size())
        << c.extension;
  }
}

TEST(HeadlessAudio, LoadsAnOggClipWhereThereIsNoWav) {
  const TestFolder folder;
  WriteSoundFile((folder / "tone.ogg").string(), Tone(), SoundFormat::OggOpus);
  HeadlessBackend backend(folder.path().string());
  Registry registry;
  MemorySink sink;
  // Locals are destroyed in reverse order, so the engine goes before the sink, backend and
  // registry it was built with.
  Engine engine(registry, backend, sink);
  const auto clip = engine.service<AudioService>().LoadClip("tone");
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name, "tone");
  EXPECT_EQ(clip->frames(), 24000u);
  EXPECT_LT(RmsDifference(*clip, Tone()), 0.05);  // the tone, in time: a shifted one differs by 0.4
  EXPECT_TRUE(sink.entries.empty());
}

TEST(HeadlessAudio, LoadsTheAppSoundsOnceByName) {
  TestEngine app;
  AudioService& audio = app.engine().service<AudioService>();
  const auto music = audio.LoadClip("music");
  ASSERT_NE(music, nullptr);
  EXPECT_EQ(music->name, "music");
  EXPECT_EQ(music->sampleRate, 48000);
  EXPECT_GT(music->frames(), 0u);
  // Compares pointers: a second load must return the same clip object, not an equal copy.
  EXPECT_EQ(audio.LoadClip("music"), music);
  EXPECT_NE(audio.LoadClip("answer"), nullptr);
  EXPECT_NE(audio.LoadClip("ringtone"), nullptr);
  // A name with no file gives nullptr without an error in the trace, unlike a file that exists but
  // cannot be read.
  EXPECT_EQ(audio.LoadClip("no-such-sound"), nullptr);
  EXPECT_TRUE(app.Texts(TraceKind::Error).empty());
}

TEST(HeadlessAudio, UnreadableClipIsAnErrorNamingIt) {
  const TestFolder folder;
  const auto& dir = folder.path();
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the clip is loaded.
  std::ofstream(dir / "broken.wav") << "not a wav file";
  HeadlessBackend backend(dir.string());
  Registry registry;
  MemorySink sink;
  Engine engine(registry, backend, sink);
  EXPECT_EQ(engine.service<AudioService>().LoadClip("broken"), nullptr);
  ASSERT_EQ(sink.entries.size(), 1u);
  EXPECT_EQ(sink.entries[0].kind, TraceKind::Error);
  // rfind from position 0 returns 0 only if the text starts with the prefix; the reason after it
  // is left open.
  EXPECT_EQ(sink.entries[0].text.rfind("audio clip 'broken': ", 0), 0u) << sink.entries[0].text;
}

TEST(HeadlessAudio, ScriptedSpectrumOverridesTheMixedOutput) {
  TestEngine app;
  app.LoadScene("music", R"({"objects": [{"name": "Music",
    "audioSource": {"clip": "music", "loop": true, "playOnAwake": true}}]})");
  app.Frames(30);
  AudioService& audio = app.engine().service<AudioService>();
  std::vector<float> bands(128);
  audio.GetSpectrumData(bands, 1, FftWindow::Rectangular);
  EXPECT_GT(*std::max_element(bands.begin(), bands.end()), 0.0f);
  app.backend().headlessAudio().ScriptSpectrum({0.5f, 0.25f});
  // Each frame moves on to the next scripted value and the last one repeats, so two values read
  // over three frames give 0.5, 0.25, 0.25. The value goes in band 0 and the other bands are 0.
  for (float expected : {0.5f, 0.25f, 0.25f}) {
    audio.GetSpectrumData(bands, 0, FftWindow::Hamming);
    EXPECT_EQ(bands[0], expected);
    EXPECT_EQ(*std::max_element(bands.begin() + 1, bands.end()), 0.0f);
    app.Frames(1);
  }
}

// N bands analyse the latest 2N samples: sound anywhere in them gives the spectrum of all
// 2N, even when the newest N are silent; only 2N silent samples give all 0.
TEST(HeadlessAudio, TheSpectrumCoversTheWholeWindowOfTwiceTheBands) {
  const int owner = 0;
  for (std::size_t count : {std::size_t{64}, std::size_t{1024}, std::size_t{8192}}) {
    // For 64 bands the window is 128 samples, and the silent tails are 64, 127 and 128. With 127,
    // only the tone's last sample remains, at the window's oldest edge; it still shows because a
    // Hamming window does not fall to 0 at its ends.
    for (std::size_t silent : {count, 2 * count - 1, 2 * count}) {
      TestEngine app;
      AudioMixer& mixer = app.backend().headlessAudio().mixer();
      auto clip = std::make_shared<AudioClip>(Tone());
      // The largest case needs 16384 frames and the tone has 24000, so this only cuts and never
      // pads with silence.
      clip->samples.resize(2 * 2 * count);  // 2N frames of the tone, stereo
      mixer.PlayOneShot(&owner, clip, 1.0f);
      // Renders the whole clip and then `silent` frames more. With 64 bands and 64 silent, 192
      // frames are rendered and the latest 128 hold 64 of tone, then 64 of silence.
      mixer.Render(static_cast<double>(2 * count + silent) / 48000);
      std::vector<float> bands(count, 1.0f);
      app.engine().service<AudioService>().GetSpectrumData(bands, 1, FftWindow::Hamming);
      std::vector<float> whole(count, 0.0f);
      if (silent < 2 * count) {
        FrequencyAnalyzer().Analyze(mixer.Latest(1, 2 * count), whole, FftWindow::Hamming);
        // Without this, two all-zero spectra would compare equal and prove nothing.
        ASSERT_GT(*std::max_element(whole.begin(), whole.end()), 0.0f);
      }
      EXPECT_EQ(bands, whole) << count << " bands, the newest " << silent << " samples silent";
    }
  }
}

TEST(HeadlessAudio, UnsupportedSpectrumRequestsAreLoggedAndLeftAtZero) {
  TestEngine app;
  // A script is set so that the zeros below also show that the request is checked before scripted
  // values are used. The vectors start at 1 to show that they are really cleared.
  app.backend().headlessAudio().ScriptSpectrum({0.5f});
  std::vector<float> hundred(100, 1.0f), bands(128, 1.0f);
  app.engine().service<AudioService>().GetSpectrumData(hundred, 0, FftWindow::Hamming);
  app.engine().service<AudioService>().GetSpectrumData(bands, 2, FftWindow::Hamming);
  EXPECT_EQ(app.Texts(TraceKind::Error),
            (std::vector<std::string>{
                "GetSpectrumData: 100 bands is not a power of two from 64 to 8192; the spectrum "
                "is left at 0",
                "GetSpectrumData: the output has channels 0 and 1, not 2; the spectrum is left "
                "at 0"}));
  EXPECT_EQ(*std::max_element(hundred.begin(), hundred.end()), 0.0f);
  EXPECT_EQ(*std::max_element(bands.begin(), bands.end()), 0.0f);
}

TEST(HeadlessAudio, SceneUnloadStopsItsSounds) {
  TestEngine app;
  app.LoadScene("music", R"({"objects": [{"name": "Music",
    "audioSource": {"clip": "music", "loop": true, "playOnAwake": true}}]})");
  app.Frames(2);
  // The clip loops, so its voice would not end by itself; the drop to 0 below comes from the scene
  // change.
  EXPECT_EQ(app.backend().headlessAudio().mixer().playingVoices(), 1u);
  app.LoadScene("quiet", R"({"objects": [{"name": "Nothing"}]})");
  app.Frames(1);
  EXPECT_EQ(app.backend().headlessAudio().mixer().playingVoices(), 0u);
}

// Deactivating an object silences the sources of it and of every descendant; siblings play on.
TEST(HeadlessAudio, DeactivationStopsTheSoundsOfTheObjectAndItsChildren) {
  TestEngine app;
  app.LoadScene("nested", R"({"objects": [
    {"name": "Panel", "audioSource": {"clip": "ringtone", "loop": true, "playOnAwake": true},
     "children": [{"name": "Inner", "children": [{"name": "Deep",
       "audioSource": {"clip": "music", "loop": true, "playOnAwake": true}}]}]},
    {"name": "Beside", "audioSource": {"clip": "answer", "loop": true, "playOnAwake": true}}]})");
  app.Frames(1);
  ASSERT_EQ(app.backend().headlessAudio().mixer().playingVoices(), 3u);
  // Drops the trace of the scene's start, so the list below holds only what deactivation caused.
  app.ClearTrace();
  app.engine().SetActive(app.Object("Panel"), false);
  app.Frames(1);
  EXPECT_EQ(app.backend().headlessAudio().mixer().playingVoices(), 1u);
  // The parent's source stops first, then the one on Deep, reached through Inner, which has no
  // source of its own.
  EXPECT_EQ(app.Texts(TraceKind::Call),
            (std::vector<std::string>{R"(object.deactivate "Panel")", R"(audio.stop "ringtone")",
                                      R"(audio.stop "music")"}));
}

}  // namespace
}  // namespace cs::testing
