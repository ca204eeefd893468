// The device's microphone, for hearing whether the user speaks: its input level alone, never
// what is said. Opening it asks the user's permission the first time; the answer comes as
// `opened` or `refused`. A scene load closes it.
#pragma once

#include <string>
#include <string_view>

#include "base/event.h"
#include "platform/services.h"

namespace cs {

class MicrophoneService : public Service {
 public:
  using Interface = MicrophoneService;                     // what it is offered as
  static constexpr std::string_view kName = "microphone";  // in messages

  // Opens the microphone, traced as `microphone.open`; nothing while it is open or opening.
  void Open() {
    if (state_ != State::Closed) return;
    state_ = State::Opening;
    trace().Call("microphone.open");
    DoOpen();
  }
  // Closes it, traced as `microphone.close`; nothing while it is closed.
  void Close() {
    if (state_ == State::Closed) return;
    state_ = State::Closed;
    trace().Call("microphone.close");
    DoClose();
  }
  bool open() const { return state_ == State::Open; }
  // The latest input level, from 0 (silence) to 1 (full scale); 0 unless open. A query read
  // every frame, not traced.
  float Level() { return open() ? DoLevel() : 0.0f; }

  Event<> opened;              // the microphone is open: Level() follows it
  Event<std::string> refused;  // it cannot be opened (permission denied, no device): why

  void OnSceneUnloading() final { Close(); }

 protected:
  virtual void DoOpen() = 0;
  virtual void DoClose() = 0;
  virtual float DoLevel() = 0;

  // For the backends: the answer to DoOpen, dropped when the microphone was closed since.
  void ReportOpened() {
    if (state_ != State::Opening) return;
    state_ = State::Open;
    trace().Event("microphone.opened");
    opened.Raise();
  }
  void ReportRefused(const std::string& why) {
    if (state_ != State::Opening) return;
    state_ = State::Closed;
    trace().Event("microphone.refused", {why});
    refused.Raise(why);
  }

 private:
  enum class State { Closed, Opening, Open };
  State state_ = State::Closed;
};

}  // namespace cs
