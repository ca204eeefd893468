// A frame in which nothing is logged allocates nothing. This file replaces the global
// operator new and delete of the platform test program with counting ones.
#include <gtest/gtest.h>

#include <cstdlib>
#include <new>
#include <string>

#include "probe.h"

namespace {
// Counts calls of the replaced operator new since the program started, so its value means nothing
// by itself; the test takes the difference between two readings.
std::size_t allocations = 0;
}  // namespace

// A size of zero becomes one byte because malloc(0) may return null, which would be thrown as
// bad_alloc although memory is not short. The memory comes from malloc, so both operator delete
// forms below must release it with free.
void* operator new(std::size_t size) {
  ++allocations;
  if (void* p = std::malloc(size == 0 ? 1 : size)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, std::size_t) noexcept {
  std::free(p);
}

namespace cs::testing {
namespace {

// Keeps one routine suspended and one delayed call pending, so the measured frames cover resuming
// a routine and checking a call that is not yet due.
class Looper : public Component {
 public:
  static void Register(TypeBuilder<Looper>& type) {
    type.RoutineMethod("Loop", &Looper::Loop).Method("Never", &Looper::Never);
  }
  void Start() override {
    StartRoutine("Loop");
    Invoke("Never", 1e6f);
  }

 private:
  void Never() {}
  Routine Loop() {
    for (;;) co_await NextFrame{};
  }
};

TEST(FrameAllocationTest, AQuietFrameMakesNoHeapAllocation) {
  TestEngine app([](Registry& registry) {
    RegisterProbes(registry);
    registry.Add<Looper>("Looper");
  });
  std::string scene = R"({"objects": [{"name": "Canvas", "children": [)";
  for (int i = 0; i < 100; ++i) {
    scene += R"({"name": "O)" + std::to_string(i) + R"(", "components": [{"type": "Idle"}]},)";
  }
  scene += R"({"name": "L", "components": [{"type": "Looper"}]}]}]})";
  app.LoadScene("idle", scene);
  // Loading, Awake, Start and the first routine step may allocate, so they run before the count is
  // read. The two asserts then prove that the routine and the delayed call are still there to be
  // measured.
  app.Frames(3);
  ASSERT_EQ(app.engine().runningRoutines(), 1u);
  ASSERT_EQ(app.engine().delayedCalls().size(), 1u);
  const std::size_t entries = app.entries().size();

  const std::size_t before = allocations;
  app.Frames(100);
  EXPECT_EQ(allocations - before, 0u);
  EXPECT_EQ(app.entries().size(), entries) << "nothing was logged";
}

}  // namespace
}  // namespace cs::testing
