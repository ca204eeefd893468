// The audio components on the headless engine.
#pragma once

#include "audio/register.h"
#include "support/test_engine.h"

namespace cs::testing {

class AudioApp : public TestEngine {
 public:
  AudioApp() : TestEngine(RegisterAudioComponents) {}
};

}  // namespace cs::testing
