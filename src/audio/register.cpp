#include "audio/register.h"

namespace cs {

void RegisterAudioComponents(Registry&) {}

}  // namespace cs
