// The headless backend: deterministic services for tests, the scenario player and benchmarks.
//
// Offers every platform service: scripted permission, camera and screen; share and URL
// opening recorded in the trace; audio clips, mixing and spectrum (HeadlessAudio); the
// simulated ad networks; records and picked media (HeadlessStorage), the phone as trace lines
// (HeadlessDevice), a deterministic speaker and a scripted microphone (HeadlessSpeech,
// HeadlessMicrophone), a wall clock from a set time (HeadlessClock). Lacks: any rendering
// (nothing is drawn; `dump` shows state).
#pragma once

#include <string>

#include "engine/backend.h"
#include "engine/presentation.h"
#include "platform/adsim/ad_simulation.h"
#include "platform/headless/headless_audio.h"
#include "platform/headless/headless_device.h"
#include "platform/headless/headless_recorder.h"
#include "platform/headless/headless_services.h"
#include "platform/headless/headless_storage.h"
#include "platform/headless/headless_talk.h"

namespace cs {

class HeadlessBackend : public Backend {
 public:
  explicit HeadlessBackend(std::string assetDirectory)
      : audio_(std::move(assetDirectory), storage_), recorder_(microphone_, storage_) {}

  void Attach(Engine& engine) override;
  void EndFrame(Engine& engine) override;

  // The scripted side, for tests and scenarios.
  HeadlessPermission& headlessPermission() { return permission_; }
  HeadlessShare& headlessShare() { return share_; }
  HeadlessUrl& headlessUrl() { return url_; }
  HeadlessScreen& headlessScreen() { return screen_; }
  HeadlessCamera& headlessCamera() { return camera_; }
  HeadlessAudio& headlessAudio() { return audio_; }
  AdSimulation& adSimulation() { return ads_; }
  HeadlessStorage& headlessStorage() { return storage_; }
  HeadlessDevice& headlessDevice() { return device_; }
  HeadlessSpeech& headlessSpeech() { return speech_; }
  HeadlessMicrophone& headlessMicrophone() { return microphone_; }
  HeadlessRecorder& headlessRecorder() { return recorder_; }
  HeadlessClock& headlessClock() { return clock_; }

 private:
  HeadlessPermission permission_;
  HeadlessShare share_;
  HeadlessUrl url_;
  HeadlessScreen screen_;
  HeadlessCamera camera_;
  HeadlessStorage storage_;  // before the audio, which plays its sounds
  HeadlessAudio audio_;
  AdSimulation ads_;
  HeadlessDevice device_;
  HeadlessSpeech speech_;
  HeadlessMicrophone microphone_;
  HeadlessRecorder recorder_;  // after the microphone it records and the storage it keeps to
  HeadlessClock clock_;
  MotionHold motion_;
};

}  // namespace cs
