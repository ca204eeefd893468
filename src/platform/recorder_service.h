// The microphone recorded into a sound the storage holds: a line the caller says in the user's
// own voice. One recording at a time, which stops itself at its longest; the first one asks the
// user's permission. What was recorded is checked by the media policy (media_limits.h) and
// waits in the storage, as a picked file does, until a record names it.
//
// Traced as `recorder.start SECONDS` and `recorder.stop`; the result as the event
// `recorder.recorded KEY MILLISECONDS`, or `recorder.refused "WHY"` (the microphone not
// allowed, a recording with nothing heard in it). A scene load drops a recording under way
// (`recorder.cancel`), which reports nothing.
#pragma once

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

class RecorderService : public Service {
 public:
  using Interface = RecorderService;                     // what it is offered as
  static constexpr std::string_view kName = "recorder";  // in messages

  // Starts recording, for at most `maxSeconds`; nothing while a recording is under way.
  void Start(int maxSeconds) {
    if (recording_) return;
    recording_ = true;
    maxSeconds_ = maxSeconds;
    trace().Call("recorder.start", {maxSeconds});
    DoStart(maxSeconds);
  }
  // Ends the recording under way; its result follows as `recorded` or `refused`.
  void Stop() {
    if (!recording_) return;
    trace().Call("recorder.stop");
    DoStop();
  }
  bool recording() const { return recording_; }

  Event<std::string, int> recorded;  // the stored sound's key and its length in milliseconds
  Event<std::string> refused;        // why nothing was kept, for the user

  void OnSceneUnloading() final {
    if (!recording_) return;
    recording_ = false;
    trace().Call("recorder.cancel");
    DoCancel();
  }

 protected:
  virtual void DoStart(int maxSeconds) = 0;
  virtual void DoStop() = 0;
  virtual void DoCancel() = 0;

  // For the backends: the result of the recording under way; dropped when there is none. A
  // recording that stopped itself at its longest may run over by the lateness of the timer
  // that stopped it: it counts as its longest, the length a stored line may have.
  void ReportRecorded(const std::string& key, int milliseconds) {
    if (!std::exchange(recording_, false)) return;
    milliseconds = std::min(milliseconds, maxSeconds_ * 1000);
    trace().Event("recorder.recorded", {key, milliseconds});
    recorded.Raise(key, milliseconds);
  }
  void ReportRefused(const std::string& why) {
    if (!std::exchange(recording_, false)) return;
    trace().Event("recorder.refused", {why});
    refused.Raise(why);
  }

 private:
  bool recording_ = false;
  int maxSeconds_ = 0;  // of the recording under way
};

}  // namespace cs
