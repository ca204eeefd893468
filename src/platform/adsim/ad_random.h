// Draws for the simulated ad networks' outcomes, the same on every standard library (the
// distributions of <random> differ between them; the raw engine does not).
#pragma once

#include <cstdint>
#include <random>

namespace cs {

class AdRandom {
 public:
  void Seed(std::uint32_t seed) { engine_.seed(seed); }
  // A number from 0 (included) to 1 (excluded).
  double Next() { return static_cast<double>(engine_()) / 4294967296.0; }
  // True with probability `rate`.
  bool Chance(double rate) { return Next() < rate; }

 private:
  std::mt19937 engine_{1};
};

}  // namespace cs
