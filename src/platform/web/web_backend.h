// The web backend: the app in a browser, compiled with Emscripten.
//
// Offers every platform service: the browser's camera permission (WebPermission),
// share sheet (WebShare), link opening (WebUrl), the stage and the DOM drawing of the scene
// (WebScreen), getUserMedia cameras (WebCamera), Web Audio playback and spectrum (WebAudio),
// the simulated ad networks shown on the page as test ads (WebAdPresenter), and IndexedDB
// storage and the phone's vibration, wake lock, full screen and Back (WebStorage, WebDevice),
// speech synthesis and the microphone's level (WebSpeech, WebMicrophone), the browser's wall
// clock (WebClock).
// The page runs the engine one frame per animation frame, fewer while the screen stands still,
// and delivers its input between frames. Lacks: real ad networks (test ads only: nothing leaves the
// machine).
//
// Every call between the C++ and the page is declared in page_calls.js (page_calls.h is made
// from it).
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/backend.h"
#include "engine/presentation.h"
#include "platform/adsim/ad_simulation.h"
#include "platform/web/web_ads.h"
#include "platform/web/web_audio.h"
#include "platform/web/web_camera.h"
#include "platform/web/web_clock.h"
#include "platform/web/web_device.h"
#include "platform/web/web_screen.h"
#include "platform/web/web_services.h"
#include "platform/web/web_storage.h"
#include "platform/web/web_talk.h"

namespace cs {

class WebBackend : public Backend {
 public:
  WebBackend() { ads_.SetPresenter(&presenter_); }

  void Attach(Engine& engine) override;
  void EndFrame(Engine& engine) override;

  // The simulated ad networks, for the app configuration.
  AdSimulation& adSimulation() { return ads_; }

  // Runs `engine` from now on, its frames driven by the page's frame loop (web/frames.js), and
  // takes the page's calls. Returns at once.
  void Run(Engine& engine);
  // Shows an error on the page in place of the app (the app cannot start).
  static void ShowFatal(const std::string& message);

  // ---- Reached by the page's calls (web_exports.cpp)
  // One frame at an animation frame's timestamp (milliseconds): the queued input, then the
  // engine's frame. Returns the seconds until the engine's next timed work (Scheduler::nextDue;
  // infinity when none, or while a test holds the clock), which the page's frame loop wakes
  // for while the screen stands still.
  double Tick(double timestamp);
  // One frame of `seconds` of engine time, whatever the wall clock says: the queued input,
  // the engine's frame, and the page's end of frame.
  void Step(double seconds);
  // For the browser tests: `frames` frames of `seconds` each, at once; from then on the
  // animation frames pass no engine time (the test owns the clock).
  void StepFrames(int frames, double seconds);
  // Input to deliver before the next frame, in order.
  void QueueInput(std::function<void()> input);
  void LogWarning(const std::string& line);
  WebPermission& webPermission() { return permission_; }
  WebScreen& webScreen() { return screen_; }
  WebCamera& webCamera() { return camera_; }
  WebAdPresenter& adPresenter() { return presenter_; }
  WebStorage& webStorage() { return storage_; }
  WebDevice& webDevice() { return device_; }
  WebSpeech& webSpeech() { return speech_; }
  WebMicrophone& webMicrophone() { return microphone_; }
  WebRecorder& webRecorder() { return recorder_; }

 private:
  void DeliverInput();

  WebPermission permission_;
  WebShare share_;
  WebUrl url_;
  WebScreen screen_;
  WebCamera camera_;
  WebAudio audio_;
  AdSimulation ads_;
  WebAdPresenter presenter_{ads_.sdk, ads_.net2};
  WebStorage storage_;
  WebDevice device_;
  WebSpeech speech_;
  WebMicrophone microphone_;
  WebRecorder recorder_;
  WebClock clock_;
  MotionHold motion_;
  Engine* engine_ = nullptr;
  double lastTimestamp_ = -1;
  bool clockHeld_ = false;
  double owedSeconds_ = 0;  // time the page went without frames, not yet given to the engine
  std::vector<std::function<void()>> input_;
};

}  // namespace cs
