#include "dsp/audio_mixer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "dsp/wide_vectors.h"

namespace cs {

namespace {
// Voices reserved up front, so starting one rarely allocates.
constexpr std::size_t kReservedVoices = 32;

// A sample's bits (the web build's C++ library has no std::bit_cast).
std::uint32_t BitsOf(float sample) {
  std::uint32_t bits;
  std::memcpy(&bits, &sample, sizeof bits);
  return bits;
}
}  // namespace

AudioMixer::AudioMixer() {
  voices_.reserve(kReservedVoices);
  for (auto& channel : history_) channel.assign(kHistory, 0.0f);
  for (auto& channel : unwrapped_) channel.assign(kHistory, 0.0f);
}

void AudioMixer::Add(Voice voice) {
  if (!voice.clip || voice.clip->channels <= 0 || voice.clip->frames() == 0 ||
      voice.clip->sampleRate <= 0) {
    return;  // nothing to play
  }
  voice.step = static_cast<double>(voice.clip->sampleRate) / kSampleRate;
  // An infinite or NaN volume makes even silence sound (NaN): all of such a clip is mixed.
  voice.sound = std::isfinite(voice.volume) ? SoundRuns(*voice.clip)
                                            : std::vector<SoundRun>{{0, voice.clip->frames()}};
  voices_.push_back(std::move(voice));
}

void AudioMixer::Play(Owner owner, std::shared_ptr<const AudioClip> clip, float volume, bool loop) {
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner && v.main; });
  Add(Voice{.owner = owner, .clip = std::move(clip), .volume = volume, .loop = loop, .main = true});
}

void AudioMixer::PlayOneShot(Owner owner, std::shared_ptr<const AudioClip> clip, float volume) {
  Add(Voice{.owner = owner, .clip = std::move(clip), .volume = volume});
}

void AudioMixer::Stop(Owner owner) {
  std::erase_if(voices_, [owner](const Voice& v) { return v.owner == owner; });
}

CS_INLINE bool AudioMixer::MixBlock(Voice& voice, float* __restrict left, float* __restrict right,
                                    std::size_t count, std::size_t& soundEnd) {
  // A clip at the output rate, on a whole frame, plays sample for sample: the interpolation
  // would add nothing, so whole runs of frames are added at once, and the silence between
  // the clip's runs of sound not at all (adding 0 leaves every output sample as it is).
  if (voice.step == 1.0 && voice.position == std::floor(voice.position)) {
    const AudioClip& clip = *voice.clip;
    const std::size_t frames = clip.frames();
    const auto stride = static_cast<std::size_t>(clip.channels);
    // Mono and stereo clips get their channel layout as constants, so the run is vectorised.
    auto add = [&](std::size_t n, const float* samples, std::size_t run, auto frameStride,
                   auto second) {
      for (std::size_t k = 0; k < run; ++k) {
        left[n + k] += voice.volume * samples[k * frameStride];
        right[n + k] += voice.volume * samples[k * frameStride + second];
      }
    };
    using One = std::integral_constant<std::size_t, 1>;
    // Adds frames [first, last) of the clip at output sample n.
    auto addFrames = [&](std::size_t n, std::size_t first, std::size_t last) {
      const float* samples = clip.samples.data() + first * stride;
      if (stride == 1) {
        add(n, samples, last - first, One{}, std::integral_constant<std::size_t, 0>{});
      } else if (stride == 2) {
        add(n, samples, last - first, std::integral_constant<std::size_t, 2>{}, One{});
      } else {
        add(n, samples, last - first, stride, One{});
      }
      soundEnd = std::max(soundEnd, n + last - first);
    };
    auto index = static_cast<std::size_t>(voice.position);
    for (std::size_t n = 0; n < count;) {
      if (index >= frames) {
        if (!voice.loop) return false;
        index = 0;
      }
      const std::size_t end = index + std::min(count - n, frames - index);
      // The runs of sound that overlap frames [index, end), from the first that ends after
      // index.
      auto sound =
          std::upper_bound(voice.sound.begin(), voice.sound.end(), index,
                           [](std::size_t frame, const SoundRun& run) { return frame < run.end; });
      for (; sound != voice.sound.end() && sound->begin < end; ++sound) {
        const std::size_t first = std::max(sound->begin, index);
        addFrames(n + first - index, first, std::min(sound->end, end));
      }
      n += end - index;
      index = end;
    }
    voice.position = static_cast<double>(index);
    return true;
  }
  for (std::size_t n = 0; n < count; ++n) {
    if (!MixSample(voice, left[n], right[n])) return false;
    soundEnd = std::max(soundEnd, n + 1);
  }
  return true;
}

bool AudioMixer::MixSample(Voice& voice, float& left, float& right) {
  const AudioClip& clip = *voice.clip;
  const std::size_t frames = clip.frames();
  if (voice.position >= static_cast<double>(frames)) {
    if (!voice.loop) return false;
    voice.position = std::fmod(voice.position, static_cast<double>(frames));
  }
  const auto index = static_cast<std::size_t>(voice.position);
  const float fraction = static_cast<float>(voice.position - static_cast<double>(index));
  // After the last frame comes the first again when looping, silence otherwise.
  constexpr std::size_t kSilence = static_cast<std::size_t>(-1);
  const std::size_t next = index + 1 < frames ? index + 1 : voice.loop ? 0 : kSilence;
  auto sample = [&](std::size_t frame, int channel) {
    if (frame == kSilence) return 0.0f;
    return clip.samples[frame * static_cast<std::size_t>(clip.channels) +
                        static_cast<std::size_t>(std::min(channel, clip.channels - 1))];
  };
  for (int channel = 0; channel < kChannels; ++channel) {
    const float a = sample(index, channel);
    const float b = sample(next, channel);
    (channel == 0 ? left : right) += voice.volume * (a + (b - a) * fraction);
  }
  voice.position += voice.step;
  return true;
}

CS_WIDE_VECTORS void AudioMixer::Render(double seconds) {
  if (std::isnan(seconds)) return;
  time_ += std::min(seconds, kMaxRender);
  // A small tolerance keeps sums like 60 x (1/60) s at exactly 48000 samples.
  const auto target = static_cast<std::uint64_t>(std::floor(time_ * kSampleRate + 1e-6));
  // Nothing playing over a silent history: the output stays silent, only time moves on.
  if (voices_.empty() && output_ == nullptr && silentSamples_ >= kHistory && rendered_ < target) {
    cursor_ = static_cast<std::size_t>((cursor_ + (target - rendered_) % kHistory) % kHistory);
    rendered_ = target;
    return;
  }
  while (rendered_ < target) {
    // Each block is mixed in place in the history, up to the ring's end at most.
    const auto count = static_cast<std::size_t>(
        std::min<std::uint64_t>({target - rendered_, kBlock, kHistory - cursor_}));
    float* left = history_[0].data() + cursor_;
    float* right = history_[1].data() + cursor_;
    // A history of silence already holds the block's zeros.
    if (silentSamples_ < kHistory) {
      std::fill_n(left, count, 0.0f);
      std::fill_n(right, count, 0.0f);
    }
    std::size_t soundEnd = 0;  // the block's samples from here on got nothing from any voice
    for (std::size_t i = 0; i < voices_.size();) {
      if (MixBlock(voices_[i], left, right, count, soundEnd)) {
        ++i;
      } else {
        voices_.erase(voices_.begin() + static_cast<std::ptrdiff_t>(i));
      }
    }
    Keep(count, soundEnd);
    if (output_ != nullptr) WriteOutput(left, right, count);
    rendered_ += count;
  }
}

void AudioMixer::WriteOutput(const float* left, const float* right, std::size_t count) {
  if (outputGain_ == 1) {
    output_->Write({left, count}, {right, count});
    return;
  }
  const auto scale = [this](float sample) { return sample * outputGain_; };
  std::transform(left, left + count, scaled_[0].begin(), scale);
  std::transform(right, right + count, scaled_[1].begin(), scale);
  output_->Write({scaled_[0].data(), count}, {scaled_[1].data(), count});
}

CS_INLINE void AudioMixer::Keep(std::size_t count, std::size_t soundEnd) {
  const float* left = history_[0].data() + cursor_;
  const float* right = history_[1].data() + cursor_;
  // The block's last sound ends the run of silence; a silent block lengthens it. The samples
  // from soundEnd on are silent without looking; before it, silent runs are looked for several
  // samples at a time (a voice may play a clip's silence), then the last sound is found sample
  // by sample.
  constexpr std::size_t kRun = 16;
  std::size_t silentTail = count - soundEnd;
  const bool endsSilent = soundEnd == 0 || (left[soundEnd - 1] == 0 && right[soundEnd - 1] == 0);
  while (endsSilent && silentTail + kRun <= count) {
    const std::size_t start = count - silentTail - kRun;
    // A sample is silent when it is 0 of either sign: no bit set but the sign bit.
    std::uint32_t bits = 0;
    for (std::size_t k = 0; k < kRun; ++k) {
      bits |= BitsOf(left[start + k]) | BitsOf(right[start + k]);
    }
    if ((bits << 1) != 0) break;
    silentTail += kRun;
  }
  while (silentTail < count && left[count - 1 - silentTail] == 0 &&
         right[count - 1 - silentTail] == 0) {
    ++silentTail;
  }
  silentSamples_ = silentTail == count ? silentSamples_ + count : silentTail;
  cursor_ = (cursor_ + count) % kHistory;
}

std::span<const float> AudioMixer::Latest(int channel, std::size_t count) const {
  count = std::min(count, kHistory);
  const std::vector<float>& history = history_[static_cast<std::size_t>(channel)];
  if (count <= cursor_) return std::span<const float>(history).subspan(cursor_ - count, count);
  // The run's older part ends the ring and its newer part starts it: both are copied, in order.
  std::vector<float>& unwrapped = unwrapped_[static_cast<std::size_t>(channel)];
  const std::size_t older = count - cursor_;
  const auto newer = std::copy(history.end() - static_cast<std::ptrdiff_t>(older), history.end(),
                               unwrapped.end() - static_cast<std::ptrdiff_t>(count));
  std::copy_n(history.begin(), cursor_, newer);
  return std::span<const float>(unwrapped).last(count);
}

}  // namespace cs
