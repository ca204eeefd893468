// Decoded sound, as the audio service hands it out and the mixer plays it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace cs {

// Decoded PCM: interleaved floats.
struct AudioClip {
  std::string name;
  int sampleRate = 48000;
  int channels = 2;
  std::vector<float> samples;
  std::size_t frames() const { return channels > 0 ? samples.size() / channels : 0; }
};

// The window applied to the output before its spectrum is taken.
enum class FftWindow : std::uint8_t { Rectangular, Hamming };

}  // namespace cs
