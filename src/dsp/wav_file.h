// WAV files through libsndfile: clips in, the mixed output out.
#pragma once

#include <stdexcept>
#include <string>

#include "platform/services.h"

namespace cs {

// A WAV file that cannot be read or written; the text names the file and the reason.
class WavError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Reads a whole WAV file as float samples (-1 to 1), interleaved. The clip's name is left
// empty for the caller.
AudioClip ReadWav(const std::string& path);

// Writes a clip as 16-bit PCM WAV; samples beyond -1 to 1 are clipped.
void WriteWav(const std::string& path, const AudioClip& clip);

}  // namespace cs
