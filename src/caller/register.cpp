/*
 * Adds the caller components to the engine's registry, each under a string spelled like its class.
 * The static Register of a class, as in RecentsList, names its fields and operations, while this
 * list names the class itself.
 */
#include "caller/register.h"

#include "caller/back_button.h"
#include "caller/call_connect.h"
#include "caller/call_controls.h"
#include "caller/call_countdown.h"
#include "caller/call_log.h"
#include "caller/call_script.h"
#include "caller/call_start.h"
#include "caller/call_views.h"
#include "caller/caller_card.h"
#include "caller/caller_offer.h"
#include "caller/caller_setup.h"
#include "caller/caller_share.h"
#include "caller/caller_typing.h"
#include "caller/camera_rest.h"
#include "caller/fullscreen_request.h"
#include "caller/incoming_announcement.h"
#include "caller/keypad.h"
#include "caller/line_recorder.h"
#include "caller/live_look.h"
#include "caller/missed_call.h"
#include "caller/quick_start.h"
#include "caller/recents_list.h"
#include "caller/script_editor.h"
#include "caller/standby.h"

namespace cs {

// A new component needs its header included above and a line here; the string is separate from the
// type, so renaming a class does not change the name it is registered under.
void RegisterCallerComponents(Registry& registry) {
  registry.Add<CallerSetup>("CallerSetup");
  registry.Add<CallerCard>("CallerCard");
  registry.Add<CallCountdown>("CallCountdown");
  registry.Add<CallViews>("CallViews");
  registry.Add<CallControls>("CallControls");
  registry.Add<IncomingAnnouncement>("IncomingAnnouncement");
  registry.Add<LiveLook>("LiveLook");
  registry.Add<BackButton>("BackButton");
  registry.Add<FullscreenRequest>("FullscreenRequest");
  registry.Add<MissedCall>("MissedCall");
  registry.Add<Standby>("Standby");
  registry.Add<CameraRest>("CameraRest");
  registry.Add<CallScript>("CallScript");
  registry.Add<ScriptEditor>("ScriptEditor");
  registry.Add<LineRecorder>("LineRecorder");
  registry.Add<CallStart>("CallStart");
  registry.Add<Keypad>("Keypad");
  registry.Add<QuickStart>("QuickStart");
  registry.Add<CallConnect>("CallConnect");
  registry.Add<CallerTyping>("CallerTyping");
  registry.Add<CallLog>("CallLog");
  registry.Add<RecentsList>("RecentsList");
  registry.Add<CallerShare>("CallerShare");
  registry.Add<CallerOffer>("CallerOffer");
}

}  // namespace cs
