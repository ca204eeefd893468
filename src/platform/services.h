// The platform services every backend supplies: the contract between the engine and a
// backend, one small interface each.
//
// An operation has a public, non-virtual front that components call and that writes the
// call to the trace, and a protected hook (Do...) that each backend implements. Reads that
// decide what the app does (the screen's size, the camera devices) are traced the same way;
// plain queries (the output spectrum) are virtual and not traced. An operation a backend
// cannot carry out says so in the log rather than doing nothing silently.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "base/audio_clip.h"
#include "base/audio_source.h"
#include "base/texture.h"
#include "base/trace.h"

namespace cs {

// Base of every service: the fronts write to the trace it is given when the engine is built.
class Service {
 public:
  virtual ~Service() = default;
  void Attach(Trace& trace) { trace_ = &trace; }
  // Called when a scene load begins, before the last scene's objects go.
  virtual void OnSceneUnloading() {}
  // Called after each scene load, with the new scene's name.
  virtual void OnSceneLoaded(std::string_view /*scene*/) {}

 protected:
  Trace& trace() const { return *trace_; }

 private:
  Trace* trace_ = nullptr;
};

// Runtime permissions, by the platform's name.
class PermissionService : public Service {
 public:
  using Interface = PermissionService;                     // what it is offered as
  static constexpr std::string_view kName = "permission";  // in messages

  bool IsGranted(std::string_view permission) {
    const bool granted = DoIsGranted(permission);
    trace().Call("permission.isGranted", {permission, granted});
    return granted;
  }
  // Starts the request; the answer is not awaited.
  void Request(std::string_view permission) {
    trace().Call("permission.request", {permission});
    DoRequest(permission);
  }

 protected:
  virtual bool DoIsGranted(std::string_view permission) = 0;
  virtual void DoRequest(std::string_view permission) = 0;
};

// The native share sheet. A share request carries a text, or a link into this app.
class ShareService : public Service {
 public:
  using Interface = ShareService;                     // what it is offered as
  static constexpr std::string_view kName = "share";  // in messages

  void ShareText(std::string_view text) {
    trace().Call("share.text", {text});
    DoShareText(text);
  }
  // Shares the app's own address with `fragment` after its `#`, titled `title`; where there is
  // no share sheet, the link is offered to copy.
  void ShareLink(std::string_view title, std::string_view fragment) {
    trace().Call("share.link", {title, fragment});
    DoShareLink(title, fragment);
  }

 protected:
  virtual void DoShareText(std::string_view text) = 0;
  virtual void DoShareLink(std::string_view title, std::string_view fragment) = 0;
};

// Opens an address with the system (browser, store app).
class UrlService : public Service {
 public:
  using Interface = UrlService;                     // what it is offered as
  static constexpr std::string_view kName = "URL";  // in messages

  void Open(std::string_view url) {
    trace().Call("url.open", {url});
    DoOpen(url);
  }

 protected:
  virtual void DoOpen(std::string_view url) = 0;
};

struct ScreenSize {
  int width = 0;
  int height = 0;
};

// The screen's current size in pixels.
class ScreenService : public Service {
 public:
  using Interface = ScreenService;                     // what it is offered as
  static constexpr std::string_view kName = "screen";  // in messages

  // Read afresh on every call, traced as `screen.size W H`.
  ScreenSize Size() {
    const ScreenSize size = DoSize();
    trace().Call("screen.size", {size.width, size.height});
    return size;
  }

 protected:
  virtual ScreenSize DoSize() const = 0;
};

// A live camera picture. Size, mirroring and rotation are read afresh on every call.
class CameraTexture : public Texture {
 public:
  const CameraTexture* camera() const override { return this; }
  virtual const std::string& deviceName() const = 0;
  virtual void Play() = 0;
  // Ends the stream: the device's camera turns off until the next Play.
  virtual void Stop() = 0;
  virtual bool videoVerticallyMirrored() const = 0;
  virtual int videoRotationAngle() const = 0;  // degrees
  // True while it delivers a picture: a browser's stream not yet, or never when the camera is
  // refused.
  virtual bool live() const = 0;
};

struct CameraDevice {
  std::string name;
  bool isFrontFacing = false;
};

class CameraService : public Service {
 public:
  using Interface = CameraService;                     // what it is offered as
  static constexpr std::string_view kName = "camera";  // in messages

  // The devices in the platform's order, traced as `camera.devices ["NAME:front", ...]`.
  std::vector<CameraDevice> Devices();
  // Opens a live texture on a device at a requested size; nullptr when it cannot.
  std::shared_ptr<CameraTexture> CreateTexture(const std::string& device, int width, int height) {
    trace().Call("camera.create", {device, width, height});
    return DoCreateTexture(device, width, height);
  }
  void Play(CameraTexture& texture) {
    trace().Call("camera.play", {texture.deviceName()});
    texture.Play();
  }
  // Turns the device's camera off; the texture keeps its last size and shows no picture
  // until it plays again.
  void Stop(CameraTexture& texture) {
    trace().Call("camera.stop", {texture.deviceName()});
    texture.Stop();
  }

 protected:
  virtual std::vector<CameraDevice> DoDevices() = 0;
  virtual std::shared_ptr<CameraTexture> DoCreateTexture(const std::string& device, int width,
                                                         int height) = 0;
};

class AudioService : public Service {
 public:
  using Interface = AudioService;                     // what it is offered as
  static constexpr std::string_view kName = "audio";  // in messages

  // The clip of an asset name, or nullptr when there is none. Only a plain name (letters,
  // digits, '_', '-') names an asset; any other is none, whatever files exist.
  std::shared_ptr<AudioClip> LoadClip(std::string_view name);
  // The clip of a sound the storage keeps (a picked ringtone, a recorded line), named by its
  // storage key; nullptr, with an error in the log, when the storage has no such sound or it
  // cannot be decoded.
  std::shared_ptr<AudioClip> LoadStoredClip(std::string_view key);

  // Plays a clip once on a source at a volume scale. A missing clip writes a warning.
  void PlayOneShot(AudioSource& source, const std::shared_ptr<AudioClip>& clip, float volume);
  // Starts the source's own clip (looping when the source loops).
  void Play(AudioSource& source);
  // Silences a source that is playing; nothing (and no trace) for a silent one. The trace
  // names the clip the source last started: its own, or the one-shot's.
  void Stop(AudioSource& source);
  // Scales what is heard of the mix (1 full, 0 silent). It applies after the spectrum is
  // taken, so whatever moves to the sound moves alike at any gain.
  void SetOutputGain(float gain) {
    trace().Call("audio.outputGain", {gain});
    DoSetOutputGain(gain);
  }

  // Fills `bands` (a power of two, 64 to 8192 entries) with the spectrum of the latest
  // output of one channel; see the backend for the magnitude scale. Not traced: it runs
  // every frame.
  virtual void GetSpectrumData(std::span<float> bands, int channel, FftWindow window) = 0;

 protected:
  virtual std::shared_ptr<AudioClip> DoLoadClip(std::string_view name) = 0;
  virtual std::shared_ptr<AudioClip> DoLoadStoredClip(std::string_view key) = 0;
  virtual void DoPlayOneShot(AudioSource& source, const AudioClip& clip, float volume) = 0;
  virtual void DoPlay(AudioSource& source) = 0;
  virtual void DoStop(AudioSource& source) = 0;
  virtual void DoSetOutputGain(float gain) = 0;
};

}  // namespace cs
