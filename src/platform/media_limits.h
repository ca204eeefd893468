// What a picked file must be before it replaces anything, and what the user is told when it
// is not: the one media policy. Every backend checks picks by these rules and gives these
// texts (the web backend hands them to the page, which checks by them).
//
// A photo is a PNG, JPEG, GIF or BMP file (known by its first bytes, whatever its name) of
// at most 25 MB (25,000,000 bytes) whose header declares at most 50 megapixels, checked before it
// is decoded; it is kept upright (a JPEG's EXIF orientation applied) and at most 1024 px on its
// long side. A video is an MP4 or WebM file of at most 100 MB, kept as picked. A sound (a
// ringtone, a recorded line) is an MP3, WAV, Ogg, M4A, WebM or FLAC file of at most 5 MB that
// decodes, kept as picked: a ringtone at most 60 s long, a recorded line at most 30 s.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string_view>

namespace cs::media {

inline constexpr std::size_t kMaxPhotoBytes = 25'000'000;  // as the user is told: MB, not MiB
inline constexpr std::uint64_t kMaxPhotoPixels = 50'000'000;
inline constexpr int kMaxPhotoSide = 1024;
inline constexpr std::size_t kMaxVideoBytes = 100'000'000;
// A picture that travels in a link (a shared caller's): a JPEG of at most this many bytes and
// pixels a side, made that small by the backend that shares it, and checked by these limits
// before anything decodes it.
inline constexpr std::size_t kMaxLinkPictureBytes = 4096;
inline constexpr int kMaxLinkPictureSide = 96;
inline constexpr std::size_t kMaxSoundBytes = 5'000'000;
inline constexpr int kMaxRingtoneSeconds = 60;
inline constexpr int kMaxLineSeconds = 30;

// A kind of file known by the bytes `magic` at `offset`.
struct Signature {
  const char* kind;
  std::size_t offset;
  std::string_view magic;
};
inline constexpr std::array<Signature, 4> kPhotoSignatures{{
    {"PNG", 0, "\x89PNG"},
    {"JPEG", 0, "\xFF\xD8\xFF"},
    {"GIF", 0, "GIF8"},
    {"BMP", 0, "BM"},
}};
inline constexpr std::array<Signature, 2> kVideoSignatures{{
    {"MP4", 4, "ftyp"},
    {"WebM", 0, "\x1A\x45\xDF\xA3"},
}};
// An MP3 opens with its ID3 tag or straight with a frame (MPEG-1 or 2, layer III).
inline constexpr std::array<Signature, 9> kSoundSignatures{{
    {"MP3", 0, "ID3"},
    {"MP3", 0, "\xFF\xFB"},
    {"MP3", 0, "\xFF\xF3"},
    {"MP3", 0, "\xFF\xF2"},
    {"WAV", 8, "WAVE"},
    {"Ogg", 0, "OggS"},
    {"M4A", 4, "ftyp"},
    {"WebM", 0, "\x1A\x45\xDF\xA3"},
    {"FLAC", 0, "fLaC"},
}};

// The kind of `head` (a file's first bytes) among `signatures`; nullptr when none.
template <std::size_t N>
constexpr const char* KindOf(std::string_view head, const std::array<Signature, N>& signatures) {
  for (const Signature& s : signatures) {
    if (head.size() >= s.offset + s.magic.size() &&
        head.substr(s.offset, s.magic.size()) == s.magic) {
      return s.kind;
    }
  }
  return nullptr;
}

inline constexpr const char* kPhotoTooLarge =
    "This photo is larger than 25 MB. Pick a smaller one.";
inline constexpr const char* kNotAPicture = "This file is not a picture. Pick a photo.";
inline constexpr const char* kPictureTooManyPixels =
    "This picture has more than 50 megapixels. Pick a smaller one.";
inline constexpr const char* kPictureUnreadable = "This picture cannot be opened. Pick another.";
inline constexpr const char* kVideoTooLarge =
    "This video is larger than 100 MB. Pick a shorter one.";
inline constexpr const char* kNotAVideo =
    "This file is not a video (MP4 or WebM); nothing was changed. Pick a video.";
inline constexpr const char* kVideoCannotPlay =
    "This video cannot be played here; nothing was changed. Pick another.";
// A stored video that failed once it played.
inline constexpr const char* kVideoUnplayable =
    "This video cannot be played here; the caller's picture is shown instead.";

inline constexpr const char* kSoundTooLarge = "This sound is larger than 5 MB. Pick a shorter one.";
inline constexpr const char* kNotASound =
    "This file is not a sound (MP3, WAV, Ogg, M4A, WebM or FLAC); nothing was changed. Pick a "
    "sound.";
inline constexpr const char* kSoundCannotPlay =
    "This sound cannot be played here; nothing was changed. Pick another.";
inline constexpr const char* kRingtoneTooLong =
    "This sound is longer than 60 seconds. Pick a shorter one.";
inline constexpr const char* kRecordingTooLong =
    "This recording is longer than 30 seconds. Record a shorter one.";
// A recording the microphone could not make, or one in which nothing was heard.
inline constexpr const char* kMicrophoneRefused =
    "The microphone is not allowed, so nothing was recorded. Allow it and try again.";
inline constexpr const char* kNothingRecorded =
    "Nothing was heard in this recording. Check the microphone and try again.";
// A stored ringtone that is gone (a file removed, a store cleared).
inline constexpr const char* kRingtoneMissing =
    "The caller's own ringtone is missing: the Classic ringtone rings instead.";

}  // namespace cs::media
