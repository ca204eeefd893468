// The engine's clock: frames are counted from 1, time is the sum of the frames' lengths.
#pragma once

#include <cstdint>

namespace cs {

struct FrameClock {
  double time = 0;      // seconds since the engine began
  float deltaTime = 0;  // the current frame's length
  std::uint64_t frame = 0;

  // A new frame of `seconds` begins.
  void Advance(float seconds) {
    deltaTime = seconds;
    time += seconds;
    ++frame;
  }
};

}  // namespace cs
