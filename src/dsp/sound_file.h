// Sound files through libsndfile: clips in (WAV, Ogg Opus or Vorbis, any format libsndfile
// reads), clips and the mixed output out (16-bit WAV, or Ogg Opus for the web).
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>

#include "base/audio_clip.h"
#include "base/read_error.h"

namespace cs {

// Reads a whole sound file as float samples (-1 to 1), interleaved. The clip's name is left
// empty for the caller. A file that cannot be read raises ReadError naming it and the reason.
AudioClip ReadSoundFile(const std::string& path);
// The length in seconds a sound file held in memory declares, read from its header alone (a
// small compressed file can hold hours). ReadError says why it cannot be opened.
double SoundSeconds(std::string_view bytes);
// Decodes a whole sound file held in memory, as ReadSoundFile does; ReadError says why it cannot.
AudioClip ReadSoundBytes(std::string_view bytes);

enum class SoundFormat {
  Wav16,    // 16-bit PCM WAV: exact to the 16-bit step
  OggOpus,  // Ogg Opus: compressed (lossy), a tenth of the size or less; 8, 12, 16, 24 or 48 kHz
};

// Writes a clip; samples beyond -1 to 1 are clipped. A file that cannot be written raises
// std::runtime_error "PATH: the reason".
void WriteSoundFile(const std::string& path, const AudioClip& clip,
                    SoundFormat format = SoundFormat::Wav16);

}  // namespace cs
