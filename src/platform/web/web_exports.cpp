// The page's ways into the app (page_calls.h): the frames of its loop that drive the engine,
// and the page's calls through CallStageWeb.app, which reach the running web backend (the
// page has none before WebBackend::Run). User input — taps on the scene and on the test ads — is
// queued and delivered between frames, before the next frame's step 1; a camera's state and the
// page's own warning lines take effect at once.
#include <emscripten/emscripten.h>

#include <limits>
#include <string>
#include <utility>

#include "engine/engine.h"
#include "platform/web/page_calls.h"
#include "platform/web/page_values.h"
#include "platform/web/web_backend.h"

namespace cs {

namespace {

WebBackend* running = nullptr;

}  // namespace

void WebBackend::Run(Engine& engine) {
  engine_ = &engine;
  running = this;
  webDevice().SetReducedMotion(js_device_reduced_motion() != 0);
  std::string link = TakePageText(js_device_take_link());
  if (!link.empty()) webDevice().OpenLink(std::move(link));
  js_app_connect();
  js_frames_start();
}

}  // namespace cs

extern "C" {

// An animation frame of the page's frame loop, at its timestamp (milliseconds).
EMSCRIPTEN_KEEPALIVE double cs_web_tick(double timestamp) {
  return cs::running != nullptr ? cs::running->Tick(timestamp)
                                : std::numeric_limits<double>::infinity();
}

// A tap on a scene element (a button).
EMSCRIPTEN_KEEPALIVE void cs_web_press(int element) {
  if (cs::running != nullptr) {
    cs::running->QueueInput([element] { cs::running->webScreen().Press(element); });
  }
}

// A camera stream's size and whether it plays, on every change.
EMSCRIPTEN_KEEPALIVE void cs_web_camera(int texture, int width, int height, int live) {
  if (cs::running != nullptr) cs::running->webCamera().Report(texture, width, height, live != 0);
}

// The user closed the full-screen test ad.
EMSCRIPTEN_KEEPALIVE void cs_web_ad_close() {
  if (cs::running != nullptr) cs::running->QueueInput([] { cs::running->adPresenter().Close(); });
}

// What the user typed into a text field, chose in a choice, or picked with a file picker (the
// page has checked and stored the file: its media key and size or length, or why it was
// refused).
EMSCRIPTEN_KEEPALIVE void cs_web_text(int element, const char* text) {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [element, value = std::string(text)] { cs::running->webScreen().Type(element, value); });
  }
}
EMSCRIPTEN_KEEPALIVE void cs_web_choice(int element, int index) {
  if (cs::running != nullptr) {
    cs::running->QueueInput([element, index] { cs::running->webScreen().Choose(element, index); });
  }
}
EMSCRIPTEN_KEEPALIVE void cs_web_entry(int element, int entry, int action) {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [element, entry, action] { cs::running->webScreen().PressEntry(element, entry, action); });
  }
}
EMSCRIPTEN_KEEPALIVE void cs_web_picked(int element, const char* name, const char* media, int width,
                                        int height, int milliseconds, const char* error) {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [element, file = cs::PickedFile{name, media, width, height, error, milliseconds}] {
          cs::running->webScreen().Pick(element, file);
        });
  }
}

// The phone's Back button while captured (by a scene or a full-screen ad); a storage write the
// page could not complete.
EMSCRIPTEN_KEEPALIVE void cs_web_back() {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [] { cs::running->adSimulation().PressBack(cs::running->webDevice()); });
  }
}
EMSCRIPTEN_KEEPALIVE void cs_web_storage_failed(const char* key, const char* problem,
                                                const char* detail) {
  if (cs::running != nullptr) cs::running->webStorage().ReportFailure(key, problem, detail);
}
// A photo made small for a link: its key and the JPEG as base64url (empty: it could not be).
EMSCRIPTEN_KEEPALIVE void cs_web_picture_shrunk(const char* key, const char* jpeg) {
  if (cs::running != nullptr) {
    cs::running->QueueInput([key = std::string(key), jpeg = std::string(jpeg)] {
      cs::running->webStorage().PictureShrunk(key, jpeg);
    });
  }
}
// A stored video that failed while playing.
EMSCRIPTEN_KEEPALIVE void cs_web_video_unplayable(const char* key) {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [key = std::string(key)] { cs::running->webStorage().VideoUnplayable(key); });
  }
}

// The browser tests' step of the clock (CallStageWeb.app.step; nothing on the page calls it):
// engine time passes as fast as a test needs, however slowly the animation frames come (a busy
// machine, a page in the background). From the first step on, the animation frames still run
// (input, drawing) but pass no engine time.
EMSCRIPTEN_KEEPALIVE void cs_web_step(int frames, double seconds) {
  if (cs::running != nullptr) cs::running->StepFrames(frames, seconds);
}

EMSCRIPTEN_KEEPALIVE void cs_web_reduced_motion(int on) {
  if (cs::running != nullptr) {
    cs::running->QueueInput([on] { cs::running->webDevice().SetReducedMotion(on != 0); });
  }
}

// The page's address changed to a link that starts a call.
EMSCRIPTEN_KEEPALIVE void cs_web_link(const char* link) {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [link = std::string(link)] { cs::running->webDevice().OpenLink(link); });
  }
}

// Speech synthesis began or finished an utterance; the microphone opened or was refused; a
// recording ended.
EMSCRIPTEN_KEEPALIVE void cs_web_speech(int id, int ended) {
  if (cs::running != nullptr) {
    cs::running->QueueInput([id, ended] {
      cs::running->webSpeech().Report(static_cast<std::uint32_t>(id), ended != 0);
    });
  }
}
EMSCRIPTEN_KEEPALIVE void cs_web_speech_voices() {
  if (cs::running != nullptr) {
    cs::running->QueueInput([] { cs::running->webSpeech().VoicesChanged(); });
  }
}
EMSCRIPTEN_KEEPALIVE void cs_web_microphone(const char* problem) {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [problem = std::string(problem)] { cs::running->webMicrophone().Report(problem); });
  }
}

EMSCRIPTEN_KEEPALIVE void cs_web_recorded(const char* media, int milliseconds,
                                          const char* problem) {
  if (cs::running != nullptr) {
    cs::running->QueueInput(
        [media = std::string(media), milliseconds, problem = std::string(problem)] {
          cs::running->webRecorder().Report(media, milliseconds, problem);
        });
  }
}

// A line of the page's own (a camera that cannot start, a sound that cannot load).
EMSCRIPTEN_KEEPALIVE void cs_web_warn(const char* line) {
  if (cs::running != nullptr) cs::running->LogWarning(line);
}

}  // extern "C"
