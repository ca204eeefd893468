// Headless recording: a deterministic clip of what the scripted microphone hears.
//
// A recording is refused at once when the scripted microphone is not allowed. Otherwise each
// frame adds, for the time it covers, a 440 Hz tone at the microphone's scripted level (8 kHz,
// mono, 16-bit WAV): silence while the level is 0. It ends on Stop, or by itself in the first
// frame at or after its longest; then it is checked as a picked sound is (headless_media.h)
// and held in the storage, or refused as empty when nothing was heard.
#pragma once

#include <vector>

#include "platform/headless/headless_storage.h"
#include "platform/headless/headless_talk.h"
#include "platform/recorder_service.h"

namespace cs {

class HeadlessRecorder : public RecorderService {
 public:
  HeadlessRecorder(const HeadlessMicrophone& microphone, HeadlessStorage& storage)
      : microphone_(microphone), storage_(storage) {}

  // Frame step 6: records what the frame's time covers; ends a recording at its longest.
  void EndFrame();

  static constexpr int kSampleRate = 8000;

 protected:
  void DoStart(int maxSeconds) override;
  void DoStop() override { Finish(); }
  void DoCancel() override { samples_.clear(); }

 private:
  void Finish();

  const HeadlessMicrophone& microphone_;
  HeadlessStorage& storage_;
  std::vector<float> samples_;
  double start_ = 0;
  int maxSeconds_ = 0;
};

}  // namespace cs
