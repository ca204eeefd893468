// The platform services an engine offers its components, one of each interface, found by the
// interface's type (the way a service locator or a set of resources holds them).
//
// The backend puts its services in as the engine is built (Backend::Attach); the app may add
// one of its own, or put another in place of one. The engine names none of them: a component
// asks for the interface it uses, `engine().service<CameraService>()`.
#pragma once

#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "base/trace.h"
#include "base/type_tag.h"
#include "platform/services.h"

namespace cs {

// A component asked for a service no one has put into the set. Each interface names itself
// in `kName`, which the message gives, and its own type in `Interface`.
class MissingServiceError : public std::runtime_error {
 public:
  explicit MissingServiceError(std::string_view name)
      : std::runtime_error("no " + std::string(name) + " service is provided here") {}
};

class ServiceSet {
 public:
  explicit ServiceSet(Trace& trace) : trace_(&trace) {}
  ServiceSet(const ServiceSet&) = delete;
  ServiceSet& operator=(const ServiceSet&) = delete;

  // Offers `service` as the `Interface` of this set, in place of any offered before; from now
  // on its fronts write to the engine's trace.
  template <class Interface>
  void Add(Interface& service) {
    static_assert(std::is_base_of_v<Service, Interface>, "a service derives from Service");
    service.Attach(*trace_);
    Put(TypeTagFor<Interface>(), service);
  }

  // Offers each service as the interface it implements (its `Interface`).
  template <class... Services>
  void Offer(Services&... services) {
    (Add<typename Services::Interface>(services), ...);
  }

  // The service of an interface, or nullptr when none was offered.
  template <class Interface>
  Interface* Find() const {
    return static_cast<Interface*>(Lookup(TypeTagFor<Interface>()));
  }
  // The service of an interface; raises MissingServiceError when none was offered.
  template <class Interface>
  Interface& Get() const {
    Interface* service = Find<Interface>();
    if (service == nullptr) throw MissingServiceError(Interface::kName);
    return *service;
  }

  // Tells every service, in the order they were offered, that a scene load begins (before the
  // last scene's objects go), and that a scene has loaded.
  void SceneUnloading() const;
  void SceneLoaded(std::string_view scene) const;

 private:
  struct Entry {
    TypeTag type;
    Service* service;
  };
  void Put(TypeTag type, Service& service);
  Service* Lookup(TypeTag type) const;

  Trace* trace_;
  std::vector<Entry> entries_;
};

}  // namespace cs
