// A backend: the platform services and the backend's own work at the end of every frame.
//
// The headless backend (deterministic, for tests and the scenario player) and the web
// backend each implement this whole interface. The engine sees only the service interfaces;
// what stands behind them (real devices, scripted ones, the simulated ad networks) is the
// concrete backend's business.
#pragma once

namespace cs {

class AdMediationSdk;
class AudioService;
class CameraService;
class DeviceService;
class Engine;
class PermissionService;
class ScreenService;
class SecondaryAdNetwork;
class ShareService;
class StorageService;
class UrlService;

class Backend {
 public:
  virtual ~Backend() = default;

  virtual PermissionService& permission() = 0;
  virtual ShareService& share() = 0;
  virtual UrlService& url() = 0;
  virtual ScreenService& screen() = 0;
  virtual CameraService& camera() = 0;
  virtual AudioService& audio() = 0;
  virtual StorageService& storage() = 0;
  virtual DeviceService& device() = 0;
  virtual AdMediationSdk& ads() = 0;
  virtual SecondaryAdNetwork& net2() = 0;

  // Called once, as the engine is built: the backend keeps what it needs of the engine.
  virtual void Attach(Engine& engine) = 0;
  // Frame step 6: mix and analyse audio, deliver SDK events that are due, render.
  virtual void EndFrame(Engine& engine) = 0;
};

}  // namespace cs
