#include "dsp/sound_file.h"

#include <memory>
#include <stdexcept>

#include <sndfile.h>

namespace cs {

namespace {

struct CloseFile {
  void operator()(SNDFILE* file) const { sf_close(file); }
};
using File = std::unique_ptr<SNDFILE, CloseFile>;

// Opus at this compression level (0 best quality, 1 smallest) keeps the app's sounds clean
// at about 60 kbit/s, a tenth of their 16-bit size.
constexpr double kOpusCompressionLevel = 0.8;

}  // namespace

AudioClip ReadSoundFile(const std::string& path) {
  SF_INFO info{};
  File file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) throw ReadError(path, sf_strerror(nullptr));
  if (info.channels <= 0 || info.samplerate <= 0) throw ReadError(path, "no audio in the file");
  AudioClip clip;
  clip.sampleRate = info.samplerate;
  clip.channels = info.channels;
  clip.samples.resize(static_cast<std::size_t>(info.frames) *
                      static_cast<std::size_t>(info.channels));
  const sf_count_t read = sf_readf_float(file.get(), clip.samples.data(), info.frames);
  if (read != info.frames) {
    throw ReadError(path, "the file ends after " + std::to_string(read) + " of " +
                              std::to_string(info.frames) + " frames");
  }
  return clip;
}

void WriteSoundFile(const std::string& path, const AudioClip& clip, SoundFormat format) {
  SF_INFO info{};
  info.samplerate = clip.sampleRate;
  info.channels = clip.channels;
  info.format = format == SoundFormat::OggOpus ? SF_FORMAT_OGG | SF_FORMAT_OPUS
                                               : SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  File file(sf_open(path.c_str(), SFM_WRITE, &info));
  if (!file) throw std::runtime_error(path + ": " + sf_strerror(nullptr));
  if (format == SoundFormat::OggOpus) {
    double level = kOpusCompressionLevel;
    sf_command(file.get(), SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
  } else {
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  }
  const auto frames = static_cast<sf_count_t>(clip.frames());
  if (sf_writef_float(file.get(), clip.samples.data(), frames) != frames) {
    throw std::runtime_error(path + ": " + sf_strerror(file.get()));
  }
}

}  // namespace cs
