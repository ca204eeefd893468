/*
 * Checks that a seed fixes the sequence of draws and that scripted values are served ahead of it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/random_source.h"

namespace cs {
namespace {

std::vector<int> Draw(RandomSource& source, int count) {
  std::vector<int> values;
  for (int i = 0; i < count; ++i) values.push_back(source.Range(0, 1000));
  return values;
}

TEST(RandomSourceTest, SeededSourcesRepeatAndStayInRange) {
  RandomSource a(7), b(7), c(8);
  const std::vector<int> first = Draw(a, 50);
  EXPECT_EQ(first, Draw(b, 50));
  EXPECT_NE(first, Draw(c, 50));
  a.Seed(7);
  EXPECT_EQ(Draw(a, 50), first);
  for (int i = 0; i < 200; ++i) {
    const int v = a.Range(-2, 3);
    EXPECT_GE(v, -2);
    EXPECT_LT(v, 3);
  }
}

TEST(RandomSourceTest, ScriptedValuesComeFirstClampedIntoTheRange) {
  RandomSource scripted(7), plain(7);
  for (int v : {3, 15, -5, 9}) scripted.Script(v);
  EXPECT_EQ(scripted.Range(0, 10), 3);
  // The upper end is exclusive, so 15 is clamped to 9 in [0, 10), and the -5 after it becomes 0.
  EXPECT_EQ(scripted.Range(0, 10), 9);
  EXPECT_EQ(scripted.Range(0, 10), 0);
  // An empty range gives its lower end and leaves the script alone.
  EXPECT_EQ(scripted.Range(5, 5), 5);
  EXPECT_EQ(scripted.Range(5, 2), 5);
  EXPECT_EQ(scripted.Range(0, 10), 9);
  // `plain` has drawn nothing yet, so equal draws show that neither scripted values nor empty
  // ranges advance the seeded sequence.
  EXPECT_EQ(Draw(scripted, 20), Draw(plain, 20)) << "then the seeded sequence, untouched";
}

}  // namespace
}  // namespace cs
