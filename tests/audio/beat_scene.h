// Scenes for the beat components: a sampler first, then the component under test, with the
// level of each frame scripted (in the units of spectrumValue).
#pragma once

#include <cmath>
#include <string>
#include <vector>

#include "audio_app.h"

namespace cs::testing {

// Frames of a quarter second: every time and fraction below is exact in floats.
constexpr float kFrame = 0.25f;

// A scene "beats": object "Sampler" with an AudioSpectrum, then object "Target" with a
// component of `type` and `fields` (JSON object text) and the `controls` JSON members.
inline std::string BeatScene(const std::string& type, const std::string& fields,
                             const std::string& controls = "") {
  return R"({"objects": [
    {"name": "Sampler", "components": [{"type": "AudioSpectrum"}]},
    {"name": "Target", )" +
         (controls.empty() ? "" : controls + ", ") + R"("components": [{"type": ")" + type +
         R"(", "fields": )" + fields + "}]}]}";
}

// Scripts band 0 so that spectrumValue reads `levels`, one per frame, from the next frame.
inline void ScriptLevels(AudioApp& app, const std::vector<float>& levels) {
  std::vector<float> bands;
  for (float level : levels) bands.push_back(level / 100.0f);
  app.backend().headlessAudio().ScriptSpectrum(std::move(bands));
}

// The frames (1-based, of kFrame each) in which "beat" was logged.
inline std::vector<int> BeatFrames(const AudioApp& app) {
  std::vector<int> frames;
  for (const TraceEntry& entry : app.entries()) {
    if (entry.kind == TraceKind::Log && entry.text == "beat") {
      frames.push_back(static_cast<int>(std::lround(entry.time / kFrame)));
    }
  }
  return frames;
}

}  // namespace cs::testing
