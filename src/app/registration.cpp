/*
 * Registers the app's component types by running the call, ads, audio and caller registrations on
 * one registry.
 */
#include "app/registration.h"

#include "ads/register.h"
#include "audio/register.h"
#include "call/register.h"
#include "caller/register.h"

namespace cs {

void RegisterAppComponents(Registry& registry) {
  RegisterCallComponents(registry);
  RegisterAdsComponents(registry);
  RegisterAudioComponents(registry);
  RegisterCallerComponents(registry);
}

}  // namespace cs
