/*
 * Passes if a TestApp is constructed and destroyed without throwing or crashing; nothing else is
 * asserted.
 */
#include <gtest/gtest.h>

#include "support/test_app.h"

TEST(Smoke, Builds) { cs::testing::TestApp app; }
