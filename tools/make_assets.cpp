// make-assets OUTDIR: synthesises the app's own sounds as 48 kHz mono files, each twice: a
// WAV (exact; the headless backend and its expected traces use it) and an Ogg Opus (a tenth
// of the size; the web app ships it).
//
//   music.wav     a 4-second loop at 120 BPM: a low kick on every beat under a light melody;
//                 every note ends inside the loop, so it repeats without a seam.
//   answer.wav    a short two-note chime for an arriving message.
//   ringtone.wav  a 3-second loop of a phone ring: two bursts of a 400 + 450 Hz two-tone over
//                 a low buzz, then a pause.
//   ringtone-chime.wav  a 3-second loop: two bright 880 + 1320 Hz chimes, then a pause.
//   ringtone-pulse.wav  a 3-second loop: two long 520 Hz swells over the low buzz.
//
// Everything is computed from fixed formulas, so every build makes the same samples (the Ogg
// files differ only in their stream's random serial number). The kick
// and the buzz carry the energy of the lowest spectrum band: 100 x band 0 peaks far above a
// beat threshold of about 20 on each beat and stays near 0 between beats.
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <numbers>
#include <string>

#include "dsp/sound_file.h"

namespace {

constexpr int kRate = 48000;
constexpr double kTau = 2 * std::numbers::pi;

// A mono clip of `seconds`, built by adding sounds into it.
struct Track {
  explicit Track(double seconds) {
    clip.sampleRate = kRate;
    clip.channels = 1;
    clip.samples.assign(static_cast<std::size_t>(seconds * kRate), 0.0f);
  }
  // Adds sound(t) for t in [0, length) seconds, starting at `start`.
  void Add(double start, double length, const std::function<double(double)>& sound) {
    const auto first = static_cast<std::size_t>(std::llround(start * kRate));
    const auto count = static_cast<std::size_t>(std::llround(length * kRate));
    for (std::size_t i = 0; i < count && first + i < clip.samples.size(); ++i) {
      clip.samples[first + i] += static_cast<float>(sound(static_cast<double>(i) / kRate));
    }
  }
  cs::AudioClip clip;
};

// Rises over `attack` seconds, then falls to 0 at `length` with a raised-cosine tail.
double Envelope(double t, double attack, double length, double decay) {
  const double rise = std::min(1.0, t / attack);
  const double fall = std::exp(-t / decay);
  const double tail = length - t < 0.02 ? 0.5 - 0.5 * std::cos(kTau * (length - t) / 0.04) : 1.0;
  return rise * fall * tail;
}

// A kick drum: a sine whose pitch falls from 120 Hz to 45 Hz, decaying fast.
void Kick(Track& track, double start) {
  constexpr double kLength = 0.2;
  track.Add(start, kLength, [](double t) {
    // Phase of the falling pitch f(t) = 45 + 75 e^(-t / 0.03), integrated.
    const double phase = kTau * (45 * t + 75 * 0.03 * (1 - std::exp(-t / 0.03)));
    return 0.8 * Envelope(t, 0.002, kLength, 0.07) * std::sin(phase);
  });
}

// A soft bell-like note: a sine with a quiet octave above it.
void Note(Track& track, double start, double length, double frequency, double level) {
  track.Add(start, length, [=](double t) {
    const double tone = std::sin(kTau * frequency * t) + 0.3 * std::sin(2 * kTau * frequency * t);
    return level * Envelope(t, 0.01, length, length / 3) * tone;
  });
}

cs::AudioClip Music() {
  constexpr double kBeat = 0.5;  // 120 BPM
  constexpr int kBeats = 8;
  Track track(kBeat * kBeats);
  for (int beat = 0; beat < kBeats; ++beat) Kick(track, beat * kBeat);
  // An eighth-note melody on a pentatonic scale, all above 500 Hz.
  constexpr double kMelody[] = {659.3, 784.0, 880.0, 784.0, 659.3, 587.3, 523.3, 587.3,
                                659.3, 784.0, 987.8, 880.0, 784.0, 659.3, 587.3, 659.3};
  for (int i = 0; i < 16; ++i) Note(track, i * kBeat / 2, kBeat / 2, kMelody[i], 0.12);
  return track.clip;
}

cs::AudioClip Answer() {
  Track track(0.8);
  Note(track, 0.0, 0.35, 1318.5, 0.35);  // E6
  Note(track, 0.12, 0.68, 1760.0, 0.3);  // A6
  return track.clip;
}

// Two rings of `length` seconds, the second `gap` seconds after the first: two tones over a
// 40 Hz buzz, as a phone rings, in a 3 s cycle.
cs::AudioClip TwoRings(double gap, double length, double low, double high, double level,
                       double attack, double decay) {
  Track track(3.0);
  for (double start : {0.0, gap}) {
    track.Add(start, length, [=](double t) {
      const double ring = level * (std::sin(kTau * low * t) + std::sin(kTau * high * t));
      const double buzz = 0.5 * std::sin(kTau * 40 * t);
      return Envelope(t, attack, length, decay) * (ring + buzz);
    });
  }
  return track.clip;
}

cs::AudioClip Ringtone() {
  return TwoRings(0.6, 0.4, 400, 450, 0.15, 0.01, 10.0);
}

// Two 0.2 s chimes, 0.3 s apart: a bright ring for the second built-in ringtone.
cs::AudioClip ChimeRingtone() {
  return TwoRings(0.3, 0.2, 880, 1320, 0.18, 0.005, 14.0);
}

// Two 0.8 s swells, 1.2 s apart: a slow pulse for the third built-in ringtone.
cs::AudioClip PulseRingtone() {
  Track track(3.0);
  for (double start : {0.0, 1.2}) {
    track.Add(start, 0.8, [](double t) {
      const double swell = std::sin(std::numbers::pi * t / 0.8);
      const double tone = 0.25 * std::sin(kTau * 520 * t) + 0.5 * std::sin(kTau * 40 * t);
      return swell * tone;
    });
  }
  return track.clip;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fputs("usage: make-assets OUTDIR\n", stderr);
    return 2;
  }
  const std::filesystem::path out = argv[1];
  try {
    std::filesystem::create_directories(out);
    for (const auto& [name, clip] :
         {std::pair{"music", Music()}, std::pair{"answer", Answer()},
          std::pair{"ringtone", Ringtone()}, std::pair{"ringtone-chime", ChimeRingtone()},
          std::pair{"ringtone-pulse", PulseRingtone()}}) {
      const std::string stem = (out / name).string();
      cs::WriteSoundFile(stem + ".wav", clip, cs::SoundFormat::Wav16);
      cs::WriteSoundFile(stem + ".ogg", clip, cs::SoundFormat::OggOpus);
    }
  } catch (const std::exception& error) {
    std::fprintf(stderr, "make-assets: %s\n", error.what());
    return 1;
  }
  return 0;
}
