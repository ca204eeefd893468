// How the audio sources of scene objects follow their objects: a source that plays on awake
// starts each time its object awakes (becomes active in the hierarchy), and every source falls
// silent when its object leaves the active hierarchy or its scene unloads.
#pragma once

namespace cs {

class GameObject;
class ServiceSet;
class Trace;

class AudioAutoplay {
 public:
  AudioAutoplay(const ServiceSet& services, Trace& trace) : services_(&services), trace_(&trace) {}

  // `object` awakes: its own source starts when it plays on awake (its children's come with
  // their own call).
  void Awake(GameObject& object) const;
  // `object` and its descendants leave the active hierarchy: their sources stop.
  void Silence(GameObject& object) const;

 private:
  const ServiceSet* services_;
  Trace* trace_;
};

}  // namespace cs
