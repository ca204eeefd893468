// Components built in an arena: each aligned for its type in memory of its own, destroyed with
// its last owner, and the arena kept until its last component is gone, not by weak references.
#include "engine/component_arena.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/component.h"

namespace cs::testing {
namespace {

int destroyed = 0;

template <std::size_t Size, std::size_t Align>
class Sized : public Component {
 public:
  ~Sized() override { ++destroyed; }
  alignas(Align) std::byte bytes[Size];
};

struct Placed {
  std::shared_ptr<Component> owner;
  std::byte* bytes;
  std::size_t size;
  std::size_t alignment;
};

template <std::size_t Size, std::size_t Align>
Placed Make(const std::shared_ptr<ComponentArena>& arena) {
  auto component = ComponentArena::Make<Sized<Size, Align>>(arena);
  std::byte* bytes = component->bytes;
  return Placed{std::move(component), bytes, Size, Align};
}

// No component's bytes overlap another's: each filled with a pattern of its own, every
// pattern is intact afterwards.
void ExpectMemoryOfTheirOwn(const std::vector<Placed>& placed) {
  for (std::size_t i = 0; i < placed.size(); ++i) {
    std::memset(placed[i].bytes, static_cast<int>(i % 251), placed[i].size);
  }
  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    const auto expected = static_cast<std::byte>(i % 251);
    EXPECT_TRUE(std::all_of(p.bytes, p.bytes + p.size, [&](std::byte b) { return b == expected; }))
        << i;
  }
}

TEST(ComponentArena, EachComponentIsAlignedInMemoryOfItsOwn) {
  auto arena = std::make_shared<ComponentArena>();
  // Small and large, aligned from one byte to the strictest alignment a component may have
  // (16 bytes on x86-64, 8 on ARMv7), and one larger than a first block.
  constexpr std::size_t kStrictest = alignof(std::max_align_t);
  std::vector<Placed> placed;
  for (int round = 0; round < 40; ++round) {
    placed.push_back(Make<1, 1>(arena));
    placed.push_back(Make<24, kStrictest>(arena));
    placed.push_back(Make<3, 2>(arena));
    placed.push_back(Make<200, 8>(arena));
  }
  placed.push_back(Make<20000, 8>(arena));
  placed.push_back(Make<5, 1>(arena));

  for (std::size_t i = 0; i < placed.size(); ++i) {
    const Placed& p = placed[i];
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.bytes) % p.alignment, 0u) << i;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(p.owner.get()) % alignof(Component), 0u) << i;
  }
  ExpectMemoryOfTheirOwn(placed);
}

TEST(ComponentArena, TheArenaLastsAsLongAsItsComponents) {
  destroyed = 0;
  auto arena = std::make_shared<ComponentArena>();
  const std::weak_ptr<ComponentArena> arenaAlive = arena;
  std::shared_ptr<Component> first = ComponentArena::Make<Sized<8, 8>>(arena);
  std::shared_ptr<Component> second = ComponentArena::Make<Sized<8, 8>>(arena);
  arena.reset();
  // A weak reference (a delayed call, an event handler) may outlive its component.
  const std::weak_ptr<Component> later = second;

  first.reset();
  EXPECT_EQ(destroyed, 1);
  EXPECT_FALSE(arenaAlive.expired()) << "the second component still lives in it";

  second.reset();
  EXPECT_EQ(destroyed, 2);
  EXPECT_TRUE(later.expired());
  EXPECT_TRUE(arenaAlive.expired()) << "a weak reference does not hold the arena";
}

// A first component larger than a first block gets a block of its own size, and the ones
// after it blocks of their own.
TEST(ComponentArena, AFirstComponentLargerThanAFirstBlockFits) {
  auto arena = std::make_shared<ComponentArena>();
  std::vector<Placed> placed;
  placed.push_back(Make<20000, 8>(arena));
  for (int round = 0; round < 200; ++round) placed.push_back(Make<200, 8>(arena));
  ExpectMemoryOfTheirOwn(placed);
}

}  // namespace
}  // namespace cs::testing
