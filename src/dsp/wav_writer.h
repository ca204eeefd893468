// A stereo WAV file written as the mixer renders it (16-bit PCM, 48 kHz, through libsndfile),
// so that a recording of any length needs no more memory than one block.
#pragma once

#include <array>
#include <memory>
#include <span>
#include <string>

#include "dsp/audio_mixer.h"

struct sf_private_tag;

namespace cs {

class WavWriter : public AudioMixer::Output {
 public:
  // Creates the file; raises std::runtime_error ("PATH: the reason") when it cannot.
  explicit WavWriter(std::string path);
  ~WavWriter() override;

  // Appends a block; samples beyond -1 to 1 are clipped. A failed write is kept for Close.
  void Write(std::span<const float> left, std::span<const float> right) override;
  // Completes the file; raises std::runtime_error ("PATH: the reason") when it, or a write
  // before, failed.
  void Close();

 private:
  struct CloseFile {
    void operator()(sf_private_tag* file) const;
  };

  std::string path_;
  std::unique_ptr<sf_private_tag, CloseFile> file_;
  std::string error_;  // the first failure, empty while all is well
  // Frames interleaved for libsndfile, a run at a time.
  std::array<float, 2 * 256> interleaved_{};
};

}  // namespace cs
