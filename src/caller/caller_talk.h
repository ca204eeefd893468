// How the caller talks: the voice they speak with and their script, the lines they say in a
// call, each followed by what the caller waits for before the next one.
//
// Kept in the caller's record under "talk" with its own JSON read and write: an absent
// member is the default; a member of the wrong type or out of range refuses the record.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "caller/caller_sounds.h"

namespace cs {

// What the caller waits for once a line is said.
enum class NextStep {
  Pause,   // `seconds` pass
  Listen,  // the user has spoken and gone quiet for a second, or `seconds` pass
  Tap,     // the user taps the screen's discreet spot
  Ask,     // the user asks "What news?": the reply comes two seconds later
};

struct ScriptLine {
  static constexpr std::size_t kMaxText = 200;  // characters
  static constexpr int kMaxSeconds = 60;

  std::string text;
  NextStep next = NextStep::Pause;
  int seconds = 3;        // the pause; while listening, how long the caller waits at most
  StoredSound recording;  // the user's recording of the line, played in place of the voice
  friend bool operator==(const ScriptLine&, const ScriptLine&) = default;
};

// When the spoken line shows as a caption.
enum class Captions { WhenSilent, Always, Never };

struct CallerTalk {
  static constexpr std::size_t kMaxLines = 12;
  static constexpr float kMinRate = 0.5f, kMaxRate = 2.0f;  // pitch too

  std::string voice;  // the chosen voice's name; empty: the device's voice for its language
  float rate = 1.0f;
  float pitch = 1.0f;
  Captions captions = Captions::WhenSilent;
  // Empty: the caller says the profile's message and answers "What news?" with its reply.
  std::vector<ScriptLine> lines;
  friend bool operator==(const CallerTalk&, const CallerTalk&) = default;
};

// The lines a call plays: the talk's own, else the message waiting for "What news?".
std::vector<ScriptLine> ScriptOf(const CallerTalk& talk, std::string_view message);

nlohmann::json TalkToJson(const CallerTalk& talk);
// The talk of a record's member; on a fault, nothing and the reason in `problem`.
std::optional<CallerTalk> TalkFromJson(const nlohmann::json& value, std::string& problem);

// A script to start from, with its title.
struct ReadyScript {
  const char* title;
  std::vector<ScriptLine> lines;
};
const std::vector<ReadyScript>& ReadyScripts();

}  // namespace cs
