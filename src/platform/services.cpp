/*
 * Puts the longer audio and camera fronts between components and the backend's Do... hooks.
 * Playback calls share the source's `playing` and `started`, set before the hook runs. Attach must
 * come first, since the trace pointer starts null.
 */
#include "platform/services.h"

#include "base/names.h"

namespace cs {

std::shared_ptr<AudioClip> AudioService::LoadClip(std::string_view name) {
  return IsPlainName(name) ? DoLoadClip(name) : nullptr;
}

std::shared_ptr<AudioClip> AudioService::LoadStoredClip(std::string_view key) {
  // A refused key never reaches the backend; it ends as null like a failed load, so one error line
  // covers both.
  std::shared_ptr<AudioClip> clip = IsPlainName(key) ? DoLoadStoredClip(key) : nullptr;
  if (!clip) trace().Error("the stored sound '" + std::string(key) + "' cannot be played");
  return clip;
}

std::vector<CameraDevice> CameraService::Devices() {
  std::vector<CameraDevice> devices = DoDevices();
  std::vector<std::string> listed;
  for (const CameraDevice& d : devices)
    listed.push_back(d.name + (d.isFrontFacing ? ":front" : ":back"));
  trace().Call("camera.devices", {listed});
  return devices;
}

void AudioService::PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip,
                               float volume) {
  // Traced before the null check, so a request without a clip still appears, with an empty name.
  trace().Call("audio.playOneShot", {clip ? clip->name : std::string(), volume});
  if (!clip) {
    trace().Warn("PlayOneShot was called with no audio clip");
    return;
  }
  source.playing = true;
  // Stop traces this name, as a one-shot's clip need not be the source's own.
  source.started = clip->name;
  DoPlayOneShot(source, *clip, volume);
}

void AudioService::Play(AudioSource& source) {
  trace().Call("audio.play", {source.clip ? source.clip->name : std::string()});
  if (!source.clip) {
    trace().Warn("Play was called on an audio source with no clip");
    return;
  }
  source.playing = true;
  source.started = source.clip->name;
  DoPlay(source);
}

void AudioService::Stop(AudioSource& source) {
  if (!source.playing) return;
  source.playing = false;
  trace().Call("audio.stop", {source.started});
  DoStop(source);
}

}  // namespace cs
