/*
 * Ties the call component types to the names under which the registry knows them; each string
 * equals its class name.
 */
#include "call/register.h"

#include "call/open_scenes.h"
#include "call/show_msg.h"
#include "call/showbanner.h"
#include "call/timer.h"
#include "call/webcam.h"

namespace cs {

void RegisterCallComponents(Registry& registry) {
  registry.Add<OpenScenes>("OpenScenes");
  registry.Add<showbanner>("showbanner");
  registry.Add<Webcam>("Webcam");
  registry.Add<Timer>("Timer");
  registry.Add<ShowMSG>("ShowMSG");
}

}  // namespace cs
