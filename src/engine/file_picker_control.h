// A button that picks a file from the device: a picture, a video or a sound.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

// A file the user picked, after the backend has checked and stored it: either a media item
// (its storage key, and its size in pixels or its length) or the reason it was refused.
struct PickedFile {
  std::string fileName;
  std::string media;  // storage key; empty when refused
  int width = 0, height = 0;
  std::string error;     // what is wrong with the file, for the user; empty when accepted
  int milliseconds = 0;  // a sound's length
};

struct FilePicker {
  enum class Accept { Image, Video, Sound };
  std::string label;
  Accept accept = Accept::Image;
  PickedFile picked;  // the latest pick
};

template <>
struct ControlTraits<FilePicker> {
  static constexpr std::string_view key = "filePicker";
  static constexpr std::string_view noun = "file picker";
  static constexpr std::array<std::string_view, 2> keys{"label", "accept"};
  static void Read(FilePicker& picker, const ControlReader& in) {
    in.Read("label", picker.label);
    if (in.Has("accept")) {
      using Accept = FilePicker::Accept;
      in.At("accept").ReadName(
          picker.accept,
          {{"image", Accept::Image}, {"video", Accept::Video}, {"sound", Accept::Sound}},
          "accept must be 'image', 'video' or 'sound'");
    }
  }
  static void Dump(const FilePicker& picker, std::string& line) {
    line += " picked=" + JsonQuote(picker.picked.fileName);
  }
};

}  // namespace cs
