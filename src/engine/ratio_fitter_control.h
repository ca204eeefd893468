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
  // Where the rectangle sits up and down in its parent, from 0 (top edges together) to 1
  // (bottom edges together): the point at this fraction of the rectangle's height lies at the
  // same fraction of the parent's. 0.5 centres it.
  float alignY = 0.5f;
};

template <>
struct ControlTraits<AspectRatioFitter> {
  static constexpr std::string_view key = "aspectRatioFitter";
  static constexpr std::string_view noun = "aspect-ratio fitter";
  static constexpr std::array<std::string_view, 3> keys{"mode", "aspectRatio", "alignY"};
  static void Read(AspectRatioFitter& fitter, const ControlReader& in) {
    in.Read("aspectRatio", fitter.aspectRatio);
    if (in.Has("alignY")) {
      in.At("alignY").Read(fitter.alignY);
      in.At("alignY").Expect(fitter.alignY >= 0 && fitter.alignY <= 1,
                             "alignY must be a number from 0 to 1");
    }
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
