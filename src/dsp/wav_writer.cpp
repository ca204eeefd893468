/*
 * Streams stereo blocks into a WAV file through a small interleaving buffer. Write does not throw
 * on a failed write but keeps the first error, and Close raises it, so a caller learns of failures
 * only by calling Close.
 */
#include "dsp/wav_writer.h"

#include <algorithm>
#include <stdexcept>

#include <sndfile.h>

#include "dsp/sound_file.h"

namespace cs {

void WavWriter::CloseFile::operator()(SNDFILE* file) const {
  sf_close(file);
}

WavWriter::WavWriter(std::string path) : path_(std::move(path)) {
  SF_INFO info{};
  info.samplerate = AudioMixer::kSampleRate;
  info.channels = AudioMixer::kChannels;
  info.format = SF_FORMAT_WAV | SF_FORMAT_PCM_16;
  file_.reset(sf_open(path_.c_str(), SFM_WRITE, &info));
  if (!file_) throw std::runtime_error(path_ + ": " + sf_strerror(nullptr));
  sf_command(file_.get(), SFC_SET_CLIPPING, nullptr, SF_TRUE);
}

WavWriter::~WavWriter() = default;

void WavWriter::Write(std::span<const float> left, std::span<const float> right) {
  // After a failure or after Close, further blocks are dropped.
  if (!file_ || !error_.empty()) return;
  const std::size_t frames = std::min(left.size(), right.size());
  for (std::size_t done = 0; done < frames;) {
    // A block of 600 frames goes out as 256, 256 and 88.
    const std::size_t run = std::min(frames - done, interleaved_.size() / 2);
    for (std::size_t n = 0; n < run; ++n) {
      interleaved_[2 * n] = left[done + n];
      interleaved_[2 * n + 1] = right[done + n];
    }
    if (sf_writef_float(file_.get(), interleaved_.data(), static_cast<sf_count_t>(run)) !=
        static_cast<sf_count_t>(run)) {
      error_ = path_ + ": " + sf_strerror(file_.get());
      return;
    }
    done += run;
  }
}

void WavWriter::Close() {
  // Releasing the handle lets the result of sf_close be seen and keeps the destructor from closing
  // it again.
  if (file_ && sf_close(file_.release()) != 0 && error_.empty()) {
    error_ = path_ + ": the file could not be completed";
  }
  if (!error_.empty()) throw std::runtime_error(error_);
}

}  // namespace cs
