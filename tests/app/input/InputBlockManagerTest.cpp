/*
 * Checks that input stays blocked until every blocking owner has released it, with a sink that
 * records the values sent on.
 */
#include <gtest/gtest.h>

#include "app/input/InputBlockManager.h"

TEST(InputBlockManager, OwnersBlockIndependentlyAndOnlyChangesReachTheToolkit) {
  std::vector<bool> flags;
  InputBlockManager::ResetForTests();
  InputBlockManager::SetToolkitFlagSink([&](bool on) { flags.push_back(on); });
  // Only the addresses matter, as owner identities.
  int a = 0, b = 0;
  InputBlockManager::SetInputState(&a, true);  // never blocked: nothing happens
  EXPECT_TRUE(flags.empty());
  InputBlockManager::SetInputState(&a, false);
  InputBlockManager::SetInputState(&a, false);  // twice with one owner needs one release
  InputBlockManager::SetInputState(&b, false);
  InputBlockManager::SetInputState(&a, true);
  EXPECT_FALSE(InputBlockManager::IsInputEnabled());
  InputBlockManager::SetInputState(&b, true);
  EXPECT_TRUE(InputBlockManager::IsInputEnabled());
  EXPECT_EQ(flags, (std::vector<bool>{false, false, false, true}));
  // The sink refers to the local flags, so it must be gone before they are.
  InputBlockManager::SetToolkitFlagSink(nullptr);
}
