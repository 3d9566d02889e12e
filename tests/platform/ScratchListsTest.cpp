#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "platform/ScratchLists.h"

namespace {

// A walk that starts a deeper walk keeps its own list intact however deep the nesting goes
// (the levels grow while outer lists are held), and the next walk gets an empty list back.
TEST(ScratchLists, NestedLeasesKeepTheirOwnLists) {
  ScratchLists<int> lists;
  std::vector<const std::vector<int>*> seen;
  std::function<void(int)> walk = [&](int depth) {
    ScratchLists<int>::Lease lease(lists);
    EXPECT_TRUE(lease.list().empty()) << depth;
    lease.list().assign(static_cast<size_t>(depth + 1), depth);
    seen.push_back(&lease.list());
    if (depth < 40) walk(depth + 1);
    EXPECT_EQ(lease.list(), std::vector<int>(static_cast<size_t>(depth + 1), depth)) << depth;
  };
  walk(0);

  ScratchLists<int>::Lease again(lists);
  EXPECT_EQ(&again.list(), seen.front()) << "the first level is reused";
  EXPECT_TRUE(again.list().empty());
  EXPECT_GE(again.list().capacity(), 1u);
}

}  // namespace
