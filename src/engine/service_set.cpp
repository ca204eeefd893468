/*
 * Keeps one entry per interface type in a list searched from the front; the same list, in order,
 * carries the scene notifications to the services.
 */
#include "engine/service_set.h"

#include <algorithm>

namespace cs {

void ServiceSet::Put(TypeTag type, Service& service) {
  auto found = std::find_if(entries_.begin(), entries_.end(),
                            [type](const Entry& entry) { return entry.type == type; });
  if (found != entries_.end()) {
    // Replacing in place keeps the entry's position, so the new service is notified where the old
    // one was.
    found->service = &service;
  } else {
    entries_.push_back(Entry{type, &service});
  }
}

Service* ServiceSet::Lookup(TypeTag type) const {
  for (const Entry& entry : entries_) {
    if (entry.type == type) return entry.service;
  }
  return nullptr;
}

void ServiceSet::SceneUnloading() const {
  for (const Entry& entry : entries_) entry.service->OnSceneUnloading();
}

void ServiceSet::SceneLoaded(std::string_view scene) const {
  for (const Entry& entry : entries_) entry.service->OnSceneLoaded(scene);
}

}  // namespace cs
