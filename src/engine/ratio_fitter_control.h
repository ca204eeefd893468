// Sizes its object's rectangle to a width/height ratio inside the parent.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "base/trace.h"
#include "engine/control_traits.h"

namespace cs {

struct AspectRatioFitter {
  enum class Mode { FitInParent, EnvelopeParent };
  Mode mode = Mode::EnvelopeParent;
  float aspectRatio = 1;
};

template <>
struct ControlTraits<AspectRatioFitter> {
  static constexpr std::string_view key = "aspectRatioFitter";
  static constexpr std::string_view noun = "aspect-ratio fitter";
  static constexpr std::array<std::string_view, 2> keys{"mode", "aspectRatio"};
  static void Read(AspectRatioFitter& fitter, const ControlReader& in) {
    in.Read("aspectRatio", fitter.aspectRatio);
    if (in.Has("mode")) {
      using Mode = AspectRatioFitter::Mode;
      in.At("mode").ReadName(
          fitter.mode,
          {{"fitInParent", Mode::FitInParent}, {"envelopeParent", Mode::EnvelopeParent}},
          "mode must be 'fitInParent' or 'envelopeParent'");
    }
  }
  static void Dump(const AspectRatioFitter& fitter, std::string& line) {
    line += " aspect=" + FormatNumber(fitter.aspectRatio);
  }
};

}  // namespace cs
