// The phone around the app: vibration, keeping the screen on, full screen and the Back button.
#pragma once

#include <string>
#include <vector>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

class DeviceService : public Service {
 public:
  // Vibrates in a rhythm: milliseconds on, off, on, ...; an empty pattern stops vibrating.
  void Vibrate(const std::vector<int>& pattern) {
    pattern_.clear();
    for (int ms : pattern) {
      if (!pattern_.empty()) pattern_ += ' ';
      pattern_ += std::to_string(ms);
    }
    trace().Call("device.vibrate", {pattern_});
    DoVibrate(pattern);
  }
  // Keeps the screen from dimming and locking, until the next scene load.
  void KeepScreenOn() {
    trace().Call("device.keepScreenOn");
    DoKeepScreenOn();
  }
  // Asks for the whole screen (the browser may refuse).
  void RequestFullscreen() {
    trace().Call("device.fullscreen");
    DoRequestFullscreen();
  }
  // Until the next scene load, the phone's Back button raises `back` instead of leaving.
  // Every component that needs it asks; the first one in a scene captures it.
  void CaptureBack() {
    if (backCaptured_) return;
    backCaptured_ = true;
    trace().Call("device.captureBack");
    DoCaptureBack();
  }

  // The Back button, while captured. For the backends: raise it through PressBack.
  Event<> back;
  void PressBack() {
    trace().Event("device.back");
    back.Raise();
  }

  // A scene load ends what the last scene asked for: the screen kept on, Back captured.
  void OnSceneLoaded(std::string_view) final {
    backCaptured_ = false;
    DoRelease();
  }

 protected:
  virtual void DoRelease() = 0;
  virtual void DoVibrate(const std::vector<int>& pattern) = 0;
  virtual void DoKeepScreenOn() = 0;
  virtual void DoRequestFullscreen() = 0;
  virtual void DoCaptureBack() = 0;

 private:
  std::string pattern_;  // the traced pattern, one buffer reused
  bool backCaptured_ = false;
};

}  // namespace cs
