/*
 * Moves clips between libsndfile and AudioClip, from a path or from bytes in memory. Both readers
 * open a handle and pass it to ReadOpenFile, which checks the header, sizes the clip from it and
 * decodes in one call. For bytes in memory, OpenMemory gives libsndfile callbacks that walk over a
 * view. Handles are held by File, so they are closed when an error is thrown too.
 */
#include "dsp/sound_file.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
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

// Reads the whole of an open file; `place` names it in errors.
AudioClip ReadOpenFile(const File& file, const SF_INFO& info, const std::string& place) {
  // Checked before the sizes are cast to unsigned, where a negative channel count would turn into
  // a huge one.
  if (info.channels <= 0 || info.samplerate <= 0) throw ReadError(place, "no audio in the file");
  AudioClip clip;
  clip.sampleRate = info.samplerate;
  clip.channels = info.channels;
  clip.samples.resize(static_cast<std::size_t>(info.frames) *
                      static_cast<std::size_t>(info.channels));
  // The call counts frames, not samples: 48000 stereo frames fill 96000 floats.
  const sf_count_t read = sf_readf_float(file.get(), clip.samples.data(), info.frames);
  if (read != info.frames) {
    throw ReadError(place, "the file ends after " + std::to_string(read) + " of " +
                               std::to_string(info.frames) + " frames");
  }
  return clip;
}

// libsndfile's reads of a file held in memory.
struct MemoryFile {
  // A view, not a copy: the caller's bytes must outlive the open file. The position stays between
  // 0 and the length; Read relies on this for a count that is not negative.
  std::string_view bytes;
  sf_count_t at = 0;

  static MemoryFile& Of(void* data) { return *static_cast<MemoryFile*>(data); }
  static sf_count_t Length(void* data) { return static_cast<sf_count_t>(Of(data).bytes.size()); }
  static sf_count_t Seek(sf_count_t offset, int whence, void* data) {
    MemoryFile& f = Of(data);
    // SEEK_SET is the remaining case, with base 0. In 100 bytes, -44 from the end lands on 56, and
    // 10 past the end is held at 100.
    const sf_count_t base = whence == SEEK_CUR ? f.at : whence == SEEK_END ? Length(data) : 0;
    f.at = std::clamp<sf_count_t>(base + offset, 0, Length(data));
    return f.at;
  }
  static sf_count_t Read(void* out, sf_count_t count, void* data) {
    MemoryFile& f = Of(data);
    // At position 90 of 100, a request for 20 bytes gets 10 and the next one gets 0, which marks
    // the end.
    const sf_count_t n = std::min(count, Length(data) - f.at);
    std::memcpy(out, f.bytes.data() + f.at, static_cast<std::size_t>(n));
    f.at += n;
    return n;
  }
  static sf_count_t Write(const void*, sf_count_t, void*) { return 0; }
  static sf_count_t Tell(void* data) { return Of(data).at; }
};

// An open file held in memory, as long as it is.
struct OpenMemory {
  SF_VIRTUAL_IO io{&MemoryFile::Length, &MemoryFile::Seek, &MemoryFile::Read, &MemoryFile::Write,
                   &MemoryFile::Tell};
  MemoryFile memory;
  SF_INFO info{};
  // Declared last so that it is destroyed first: closing may still use the callbacks and the
  // memory. libsndfile holds the address of `memory`, so this object must not be moved while open.
  File file;

  explicit OpenMemory(std::string_view bytes) : memory{bytes} {
    file.reset(sf_open_virtual(&io, SFM_READ, &info, &memory));
    // With no handle to ask, a null argument fetches the error of the failed open.
    if (!file) throw ReadError(sf_strerror(nullptr));
  }
};

}  // namespace

AudioClip ReadSoundFile(const std::string& path) {
  SF_INFO info{};
  File file(sf_open(path.c_str(), SFM_READ, &info));
  if (!file) throw ReadError(path, sf_strerror(nullptr));
  return ReadOpenFile(file, info, path);
}

double SoundSeconds(std::string_view bytes) {
  const OpenMemory open(bytes);
  if (open.info.samplerate <= 0) throw ReadError("no audio in the file");
  // Nothing is decoded here. 66150 frames at 44100 Hz give 1.5 seconds; the check above keeps the
  // divisor from being 0.
  return static_cast<double>(open.info.frames) / open.info.samplerate;
}

AudioClip ReadSoundBytes(std::string_view bytes) {
  const OpenMemory open(bytes);
  return ReadOpenFile(open.file, open.info, "");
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
    // The level must be set before the first samples are written.
    sf_command(file.get(), SFC_SET_COMPRESSION_LEVEL, &level, sizeof(level));
  } else {
    // Without clipping, a sample beyond full scale could wrap round to the opposite sign in the
    // conversion to 16 bits.
    sf_command(file.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
  }
  const auto frames = static_cast<sf_count_t>(clip.frames());
  if (sf_writef_float(file.get(), clip.samples.data(), frames) != frames) {
    throw std::runtime_error(path + ": " + sf_strerror(file.get()));
  }
}

}  // namespace cs
