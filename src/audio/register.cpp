/*
 * Ties each audio component type to the text name it is registered under, here the same as its
 * class name, through one call on the given registry.
 */
#include "audio/register.h"

#include "audio/audio_band_sampler.h"
#include "audio/audio_sync_color.h"
#include "audio/audio_sync_scale.h"
#include "audio/audio_syncer.h"
#include "audio/menu_sound.h"

namespace cs {

void RegisterAudioComponents(Registry& registry) {
  registry.Add<AudioSpectrum>("AudioSpectrum");
  registry.Add<AudioSyncer>("AudioSyncer");
  registry.Add<AudioSyncScale>("AudioSyncScale");
  registry.Add<AudioSyncColor>("AudioSyncColor");
  registry.Add<MenuSound>("MenuSound");
}

}  // namespace cs
