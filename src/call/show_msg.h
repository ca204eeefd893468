// The call's scripted exchange: two seconds after the answer is asked for, and provided the
// message is still shown, the answer appears with its sound. Restarting reloads the scene.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/controls.h"
#include "engine/ref.h"
#include "engine/registry.h"
#include "platform/services.h"

namespace cs {

class ShowMSG : public Component {
 public:
  static void Register(TypeBuilder<ShowMSG>& type);

  // Schedules RevealAnswer after 2 s; every call stands on its own.
  void showAnswer();
  // Reloads the active scene by its name.
  void restart();

  Ref<GameObject> message;
  Ref<GameObject> answer;
  Ref<::cs::AudioSource> AudioSource;
  std::shared_ptr<AudioClip> audioClip;

 private:
  void RevealAnswer();
};

}  // namespace cs
