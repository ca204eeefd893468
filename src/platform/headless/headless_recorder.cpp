/*
 * Synthesises a recording from the scripted microphone and passes it on as a WAV file. DoStart
 * notes the trace time, each EndFrame fills in samples up to the present, and Finish, reached by a
 * stop or by the time limit, encodes them and runs them through ImportSound. The outcome goes out
 * through ReportRecorded or ReportRefused.
 */
#include "platform/headless/headless_recorder.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <string>

#include "platform/headless/headless_media.h"
#include "platform/media_limits.h"

namespace cs {

namespace {

// Lowest byte first: 8000 (0x1F40) in 4 bytes is 40 1F 00 00.
void AppendLittleEndian(std::string& out, std::uint32_t value, int bytes) {
  for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
}

// `samples` (-1 to 1) as a mono 16-bit PCM WAV file.
std::string Wav(const std::vector<float>& samples, int rate) {
  const auto data = static_cast<std::uint32_t>(samples.size() * 2);
  std::string wav = "RIFF";
  // The RIFF size leaves out its own first 8 bytes of the 44-byte header: one second at 8000 Hz
  // has 16000 data bytes, so 16036 is written.
  AppendLittleEndian(wav, 36 + data, 4);
  wav += "WAVEfmt ";
  AppendLittleEndian(wav, 16, 4);
  AppendLittleEndian(wav, 1, 2);  // PCM
  AppendLittleEndian(wav, 1, 2);  // mono
  AppendLittleEndian(wav, static_cast<std::uint32_t>(rate), 4);
  AppendLittleEndian(wav, static_cast<std::uint32_t>(rate * 2), 4);
  AppendLittleEndian(wav, 2, 2);
  AppendLittleEndian(wav, 16, 2);
  wav += "data";
  AppendLittleEndian(wav, data, 4);
  for (float s : samples) {
    // Clamped before scaling, so a level above 1 clips instead of overflowing 16 bits.
    const auto value = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
    AppendLittleEndian(wav, static_cast<std::uint16_t>(value), 2);
  }
  return wav;
}

}  // namespace

void HeadlessRecorder::DoStart(int maxSeconds) {
  if (!microphone_.granted) {
    ReportRefused(media::kMicrophoneRefused);
    return;
  }
  samples_.clear();
  start_ = trace().time();
  maxSeconds_ = maxSeconds;
}

void HeadlessRecorder::EndFrame() {
  if (!recording()) return;
  const double elapsed = std::min(trace().time() - start_, static_cast<double>(maxSeconds_));
  // The target is counted from the start, not added per frame, so rounding does not build up; 0.5
  // s means 4000 samples in all, however many frames it took.
  const auto until = static_cast<std::size_t>(elapsed * kSampleRate);
  while (samples_.size() < until) {
    const double t = static_cast<double>(samples_.size()) / kSampleRate;
    samples_.push_back(microphone_.level *
                       static_cast<float>(std::sin(2 * std::numbers::pi * 440 * t)));
  }
  if (elapsed >= maxSeconds_) Finish();
}

void HeadlessRecorder::Finish() {
  // A stop before any frame has added samples also counts as nothing heard.
  const bool heard =
      std::any_of(samples_.begin(), samples_.end(), [](float s) { return s != 0.0f; });
  if (!heard) {
    ReportRefused(media::kNothingRecorded);
    return;
  }
  const PickedFile file = ImportSound("recording.wav", Wav(samples_, kSampleRate),
                                      media::kMaxLineSeconds, media::kRecordingTooLong, storage_);
  samples_.clear();
  file.error.empty() ? ReportRecorded(file.media, file.milliseconds) : ReportRefused(file.error);
}

}  // namespace cs
