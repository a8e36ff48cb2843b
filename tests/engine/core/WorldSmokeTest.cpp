/*
 * Constructs a World and expects World::Exists() to hold during its lifetime.
 */
#include <gtest/gtest.h>
#include "engine/core/World.h"
TEST(Smoke, Builds) { engine::World w; EXPECT_TRUE(engine::World::Exists()); }
