// A stand-in for the page in native tests of the web backend: every C++ -> page call of
// platform/web/page_calls.h is recorded as one line of text, its name without the js_ prefix
// and its arguments ("dom_box 3 0 0 390 844"), and answered from what the test set.
#pragma once

#include <map>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace cs::testing {

struct FakePage {
  // The stage in CSS pixels and the device pixel ratio.
  float stageWidth = 390, stageHeight = 844, pixelRatio = 1;
  // The camera device list as the page gives it (JSON text); the id js_camera_open returns.
  std::string cameraDevices = "[]";
  int nextCamera = 1;
  // The sound assets the page has, and the output samples js_audio_read copies (none: silent).
  std::vector<std::string> sounds;
  std::vector<float> output;
  // Stored records by key.
  std::map<std::string, std::string> records;
  // The keys of the media kept.
  std::set<std::string> media;
  bool reducedMotion = false;
  // The speech voices as the page gives them (JSON text), its language, the microphone's level.
  std::string speechVoices = "[]";
  std::string language = "en-US";
  float microphoneLevel = 0;
  double clockMs = 0;  // the wall clock
  int utcOffsetMinutes = 0;

  std::vector<std::string> calls;
  // The element last created for each object name.
  std::map<std::string, int> elements;

  // The calls recorded since the last Take, and forgets them.
  std::vector<std::string> Take();
  // The recorded calls whose line starts with `prefix`.
  std::vector<std::string> Calls(std::string_view prefix) const;
};

// The one page the backend's calls reach; each test starts it afresh with Reset.
FakePage& Page();
void ResetPage();

}  // namespace cs::testing
