/*
 * Restores the mute choice from storage on Awake; each toggle flips it, applies it to the gain and
 * the button, then stores it.
 */
#include "audio/menu_sound.h"

#include "engine/game_object.h"
#include "platform/services.h"
#include "platform/storage_service.h"

namespace cs {

void MenuSound::Register(TypeBuilder<MenuSound>& type) {
  type.Field("button", &MenuSound::button).Operation("toggle", &MenuSound::toggle);
}

MenuSound::~MenuSound() {
  // The gain is set on the service, not on this component, so without this it would stay at 0
  // after the menu is gone.
  if (muted_) engine().service<AudioService>().SetOutputGain(1);
}

void MenuSound::Awake() {
  const std::optional<std::string> stored = engine().service<StorageService>().Read(kRecord);
  if (stored && *stored != "on" && *stored != "off") {
    engine().LogWarning("menu sound: the record '" + std::string(kRecord) + "' holds '" + *stored +
                        "', not on or off; the music is on");
  }
  // A missing or unknown record does not equal "off", so it leaves the sound on.
  muted_ = stored == "off";
  if (muted_) Apply();
}

void MenuSound::toggle() {
  muted_ = !muted_;
  Apply();
  engine().service<StorageService>().Write(kRecord, muted_ ? "off" : "on", {});
  engine().LogInfo(muted_ ? "menu music muted" : "menu music heard");
}

void MenuSound::Apply() {
  engine().service<AudioService>().SetOutputGain(muted_ ? 0 : 1);
  button.Object().SetStyleClass("off", muted_);
}

}  // namespace cs
