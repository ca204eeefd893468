/*
 * Serves scripted values before seeded random ones and traces the result of each Range call.
 */
#include "engine/random_source.h"

#include <algorithm>

#include "base/trace.h"

namespace cs {

int RandomSource::Range(int min, int max) {
  const int value = Draw(min, max);
  if (trace_ != nullptr) trace_->Call("random.range", {min, max, TraceArg::Word("->"), value});
  return value;
}

int RandomSource::Draw(int min, int max) {
  // Returning here leaves the queue untouched, so an empty range uses up no scripted value.
  if (max <= min) return min;
  if (!scripted_.empty()) {
    const int value = scripted_.front();
    scripted_.pop_front();
    return std::clamp(value, min, max - 1);
  }
  return std::uniform_int_distribution<int>(min, max - 1)(engine_);
}

}  // namespace cs
