// Reusable scratch lists for walks that nest (a hook run by a walk may start another walk):
// each nesting level has its own list, which keeps its capacity, so warm walks allocate nothing.
#pragma once
#include <cstddef>
#include <memory>
#include <vector>

template <class T>
class ScratchLists {
public:
  // The list of one nesting level, emptied and handed back when the lease ends.
  class Lease {
  public:
    explicit Lease(ScratchLists& owner) : owner_(owner), list_(owner.Acquire()) {}
    ~Lease() {
      list_.clear();
      --owner_.depth_;
    }
    Lease(const Lease&) = delete;
    Lease& operator=(const Lease&) = delete;
    std::vector<T>& list() { return list_; }

  private:
    ScratchLists& owner_;
    std::vector<T>& list_;
  };

private:
  std::vector<T>& Acquire() {
    // Each level lives on its own, so a deeper level never moves the lists of the outer ones.
    if (depth_ == levels_.size()) levels_.push_back(std::make_unique<std::vector<T>>());
    return *levels_[depth_++];
  }

  std::vector<std::unique_ptr<std::vector<T>>> levels_;
  size_t depth_ = 0;
};
