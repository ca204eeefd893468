// The user's own recording of the line shown on the "Voice and script" screen, said in the
// call in place of the synthetic voice.
//
// "Record" records the microphone (which asks the user the first time) for at most 30 s, and
// stops by itself then; "Stop" ends it sooner. A new recording can be played before it is
// kept or discarded; kept, it is the line's, until "Use the voice" gives the line back to the
// voice. A refused microphone or a recording in which nothing was heard is said on `status`,
// and nothing changes. Showing another line drops a recording not kept, and says so of a line
// that plays a recording.
#pragma once

#include <cstddef>

#include "caller/caller_sounds.h"
#include "engine/component.h"
#include "engine/registry.h"

namespace cs {

class ScriptEditor;

class LineRecorder : public Component {
 public:
  static void Register(TypeBuilder<LineRecorder>& type);

  void Start() override;
  void Update() override;

  // Starts recording the line shown, or stops the recording under way.
  void record();
  // Plays the recording not yet kept, else the line's own.
  void play();
  // Keeps the new recording as the line's.
  void keep();
  // Drops the new recording, else the line's own: the voice says the line again.
  void drop();

  Ref<GameObject> editor;    // carries the ScriptEditor
  Ref<Button> recordButton;  // "Record", "Stop" while recording
  Ref<GameObject> playButton;
  Ref<GameObject> keepButton;
  Ref<Button> dropButton;  // "Discard" a new recording, "Use the voice" for a kept one
  Ref<Text> status;
  Ref<AudioSource> player;

 private:
  ScriptEditor& Editor();
  // Brings the buttons up to what there is to do.
  void Show();
  void Tell(std::string_view line);

  StoredSound recorded_;       // the new recording of the line shown, not kept yet
  std::size_t shownLine_ = 0;  // the line shown at the last update
};

}  // namespace cs
