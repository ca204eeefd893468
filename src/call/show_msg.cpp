/*
 * Delays the answer through Invoke, which is given RevealAnswer by the name registered with
 * Method, so the two strings must agree.
 */
#include "call/show_msg.h"

#include "engine/game_object.h"

namespace cs {

namespace {
constexpr float kRevealDelay = 2.0f;
}  // namespace

void ShowMSG::Register(TypeBuilder<ShowMSG>& type) {
  type.Field("message", &ShowMSG::message)
      .Field("answer", &ShowMSG::answer)
      .Field("AudioSource", &ShowMSG::AudioSource)
      .Field("audioClip", &ShowMSG::audioClip)
      .Operation("showAnswer", &ShowMSG::showAnswer)
      .Operation("restart", &ShowMSG::restart)
      .Method("RevealAnswer", &ShowMSG::RevealAnswer);
}

void ShowMSG::showAnswer() {
  Invoke("RevealAnswer", kRevealDelay);
}

void ShowMSG::RevealAnswer() {
  // Checked when the delay ends, not when the answer was asked for, so hiding the message in
  // between stops the reveal.
  if (!message->activeSelf()) return;
  answer->SetActive(true);
  engine().service<AudioService>().PlayOneShot(*AudioSource, audioClip, 1.0f);
}

void ShowMSG::restart() {
  engine().LoadScene(engine().activeSceneName());
}

}  // namespace cs
