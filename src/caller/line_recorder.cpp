/*
 * Records a line of the script, holds the result apart in `recorded_`, and hands it to the script
 * editor only when the user keeps it. The recorder service answers through two events subscribed
 * in Start. Update compares the editor's index with the last one seen to notice another line, then
 * sets the buttons from the current state, so the operations need not touch them.
 */
#include "caller/line_recorder.h"

#include <string>

#include "caller/script_editor.h"
#include "platform/media_limits.h"
#include "platform/recorder_service.h"
#include "platform/services.h"

namespace cs {

namespace {

// "4.2 s"
std::string Length(int milliseconds) {
  // Tenths are cut, not rounded: 4290 ms gives 4 and 290 / 100 = 2, so "4.2 s".
  return std::to_string(milliseconds / 1000) + "." + std::to_string(milliseconds % 1000 / 100) +
         " s";
}

// Show runs on every update, so the object is touched only when its state really changes.
void ShowActive(GameObject& object, bool active) {
  if (object.activeSelf() != active) object.SetActive(active);
}

void ShowLabel(Button& button, const char* label) {
  if (button.label != label) button.label = label;
}

}  // namespace

void LineRecorder::Register(TypeBuilder<LineRecorder>& type) {
  type.Field("editor", &LineRecorder::editor)
      .Field("recordButton", &LineRecorder::recordButton)
      .Field("playButton", &LineRecorder::playButton)
      .Field("keepButton", &LineRecorder::keepButton)
      .Field("dropButton", &LineRecorder::dropButton)
      .Field("status", &LineRecorder::status)
      .Field("player", &LineRecorder::player)
      .Operation("record", &LineRecorder::record)
      .Operation("play", &LineRecorder::play)
      .Operation("keep", &LineRecorder::keep)
      .Operation("drop", &LineRecorder::drop);
}

ScriptEditor& LineRecorder::Editor() {
  return *static_cast<ScriptEditor*>(editor->FindComponent("ScriptEditor"));
}

void LineRecorder::Tell(std::string_view line) {
  status->text = std::string(line);
}

void LineRecorder::Start() {
  RecorderService& recorder = engine().service<RecorderService>();
  Subscribe(recorder.recorded, "recorder.recorded", [this](const std::string& key, int ms) {
    recorded_ = {key, ms};
    Tell("Recorded " + Length(ms) + ". Play it, then keep it or discard it.");
  });
  Subscribe(recorder.refused, "recorder.refused", [this](const std::string& why) { Tell(why); });
  shownLine_ = Editor().shownIndex() + 1;  // the first update says what the line shown has
}

void LineRecorder::Update() {
  const std::size_t shown = Editor().shownIndex();
  if (shown != shownLine_) {
    shownLine_ = shown;
    // Left in place, the previous line's recording could be kept as this line's.
    recorded_ = {};
    const StoredSound kept = Editor().ShownLine().recording;
    if (!kept.key.empty())
      Tell("This line plays your recording (" + Length(kept.milliseconds) + ").");
  }
  Show();
}

void LineRecorder::Show() {
  const bool recording = engine().service<RecorderService>().recording();
  const bool kept = !Editor().ShownLine().recording.key.empty();
  const bool fresh = !recorded_.key.empty();
  ShowLabel(*recordButton, recording ? "Stop" : "Record");
  ShowActive(*playButton, !recording && (fresh || kept));
  ShowActive(*keepButton, !recording && fresh);
  ShowActive(dropButton.Object(), !recording && (fresh || kept));
  ShowLabel(*dropButton, fresh ? "Discard" : "Use the voice");
}

void LineRecorder::record() {
  RecorderService& recorder = engine().service<RecorderService>();
  if (recorder.recording()) {
    recorder.Stop();
    return;
  }
  // Playback stops before the microphone starts, so the old sound does not run into the new
  // recording.
  engine().service<AudioService>().Stop(*player);
  recorded_ = {};
  Tell("Recording… Say the line, then tap Stop (at most 30 s).");
  recorder.Start(media::kMaxLineSeconds);
}

void LineRecorder::play() {
  // A recording not yet kept comes before the line's own, so the user hears what "keep" would
  // save.
  const std::string& key =
      recorded_.key.empty() ? Editor().ShownLine().recording.key : recorded_.key;
  if (key.empty()) return;
  AudioService& audio = engine().service<AudioService>();
  if (auto clip = audio.LoadStoredClip(key)) {
    player->clip = std::move(clip);
    audio.Play(*player);
  }
}

void LineRecorder::keep() {
  if (recorded_.key.empty()) return;
  // The exchange empties `recorded_` as it hands the recording over, so the next Show hides the
  // keep button and the drop button turns to the kept recording.
  Editor().SetRecording(std::exchange(recorded_, {}),
                        "Saved: the caller says this line in your recording.");
}

void LineRecorder::drop() {
  // What is playing may be the very recording about to go.
  engine().service<AudioService>().Stop(*player);
  if (!recorded_.key.empty()) {
    recorded_ = {};
    Tell("Discarded");
  } else if (!Editor().ShownLine().recording.key.empty()) {
    // A StoredSound with an empty key means the line has no recording.
    Editor().SetRecording({}, "Saved: the voice says this line again.");
  }
}

}  // namespace cs
