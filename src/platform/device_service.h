// The phone around the app: vibration, keeping the screen on, full screen, the Back button, the
// link the app was opened with and the user's wish for reduced motion.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

class DeviceService : public Service {
 public:
  using Interface = DeviceService;                     // what it is offered as
  static constexpr std::string_view kName = "device";  // in messages

  // Vibrates in a rhythm: milliseconds on, off, on, ...; an empty pattern stops vibrating.
  void Vibrate(const std::vector<int>& pattern) {
    vibrating_ = !pattern.empty();
    pattern_.clear();
    for (int ms : pattern) {
      if (!pattern_.empty()) pattern_ += ' ';
      pattern_ += std::to_string(ms);
    }
    trace().Call("device.vibrate", {pattern_});
    DoVibrate(pattern);
  }
  // Keeps the screen from dimming and locking, until the next scene load (the backend takes
  // it again when the app is shown again).
  void KeepScreenOn() {
    trace().Call("device.keepScreenOn");
    DoKeepScreenOn();
  }
  // Asks the user once whether the app may show notifications (a browser asks only in answer
  // to a tap, and never again once answered).
  void AskToNotify() {
    trace().Call("device.askNotify");
    DoAskToNotify();
  }
  // Rings with a system notification `title` vibrating in `pattern` if `seconds` from now,
  // counted on the wall clock, the app is not shown then (the app rings at the same time
  // when it is shown); a tap on it shows the app. One at a time: a new one replaces the
  // last; a scene load or CancelIncoming drops it.
  void NotifyIncoming(int seconds, std::string_view title, const std::vector<int>& pattern) {
    trace().Call("device.notifyIncoming", {seconds, title});
    DoNotifyIncoming(seconds, title, pattern);
  }
  void CancelIncoming() {
    trace().Call("device.cancelIncoming");
    DoCancelIncoming();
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

  // A link the app was opened with (a bookmark, a home-screen shortcut, another app), or that
  // its address changed to while open: the part after `#`, kept until a scene takes it.
  // For the backends: raise it through OpenLink.
  Event<> linkOpened;
  void OpenLink(std::string link) {
    trace().Event("device.link", {link});
    link_ = std::move(link);
    linkOpened.Raise();
  }
  // The link not taken yet, which taking clears; empty when there is none.
  std::string TakeLink() { return std::exchange(link_, {}); }

  // Whether the user asks the device for less motion (false until the backend says otherwise):
  // pulsing pictures are then held gentle (engine/presentation.h).
  bool reducedMotion() const { return reducedMotion_; }
  // For the backends: the setting as the device has it, at the start and on every change.
  void SetReducedMotion(bool on) {
    if (on == reducedMotion_) return;
    reducedMotion_ = on;
    trace().Event("device.reducedMotion", {on ? "on" : "off"});
  }

  // A scene load ends what the last scene asked for: a vibration, the screen kept on, Back
  // captured, a notification to come. It happens before the new scene is built, so what the new
  // scene's creation hooks ask for holds.
  void OnSceneUnloading() final {
    if (vibrating_) Vibrate({});
    backCaptured_ = false;
    DoRelease();
  }

 protected:
  virtual void DoRelease() = 0;
  virtual void DoVibrate(const std::vector<int>& pattern) = 0;
  virtual void DoKeepScreenOn() = 0;
  virtual void DoRequestFullscreen() = 0;
  virtual void DoCaptureBack() = 0;
  virtual void DoAskToNotify() = 0;
  virtual void DoNotifyIncoming(int seconds, std::string_view title,
                                const std::vector<int>& pattern) = 0;
  virtual void DoCancelIncoming() = 0;

 private:
  std::string pattern_;  // the traced pattern, one buffer reused
  std::string link_;
  bool vibrating_ = false;  // the last pattern asked for was not the stop
  bool backCaptured_ = false;
  bool reducedMotion_ = false;
};

}  // namespace cs
