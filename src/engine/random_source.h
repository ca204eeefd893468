// The random integer source: seeded, and scriptable (queued values come first).
#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace cs {

class Trace;

class RandomSource {
 public:
  explicit RandomSource(std::uint32_t seed = 1) : engine_(seed) {}

  // Where each draw is traced (`random.range MIN MAX -> VALUE`); none until set.
  void TraceTo(Trace& trace) { trace_ = &trace; }

  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // Queues values that the next draws return, in order.
  void Script(int value) { scripted_.push_back(value); }

  // A uniform integer from `min` (included) to `max` (excluded); `min` when the range is
  // empty. A scripted value outside the range is clamped into it.
  int Range(int min, int max);

 private:
  int Draw(int min, int max);

  Trace* trace_ = nullptr;
  std::mt19937 engine_;
  std::deque<int> scripted_;
};

}  // namespace cs
