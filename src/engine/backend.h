// What the engine asks of a backend: its services, and its own work at the end of every frame.
//
// The headless backend (deterministic, for tests and the scenario player) and the web
// backend each implement this whole interface. The engine sees the services only through
// their interfaces (platform/), in its service set; what stands behind them (real devices,
// scripted ones, the simulated ad networks) is the concrete backend's business.
#pragma once

namespace cs {

class Engine;

class Backend {
 public:
  virtual ~Backend() = default;

  // Called once, as the engine is built: the backend puts every service it implements into
  // the engine's service set, and keeps what else it needs of the engine.
  virtual void Attach(Engine& engine) = 0;
  // Frame step 6: mix and analyse audio, deliver SDK events that are due, render.
  virtual void EndFrame(Engine& engine) = 0;
};

}  // namespace cs
