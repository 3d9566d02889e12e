// A widget's event (a click, a changed value): the calls bound in the scene run first, in
// their order, then the listeners added by code. Copying a widget copies its bound calls,
// never its code listeners.
#pragma once
#include <functional>
#include <vector>

#include "platform/ui/BoundCall.h"

template <class... A>
class UiEvent {
public:
  using Listener = std::function<void(A...)>;

  UiEvent() = default;
  UiEvent(const UiEvent& other) : bound_(other.bound_) {}
  UiEvent& operator=(const UiEvent& other) {
    bound_ = other.bound_;
    listeners_.clear();
    return *this;
  }

  void AddBound(BoundCall call) { bound_.push_back(std::move(call)); }
  // Shorthand for a call with a fixed argument.
  void AddBound(GameObject* target, const std::string& operation, OpArg argument = {}) {
    bound_.push_back({Ref<GameObject>(target), operation, std::move(argument), false});
  }
  const std::vector<BoundCall>& boundCalls() const { return bound_; }
  void ClearBound() { bound_.clear(); }

  // Returns an id for RemoveListener.
  int AddListener(Listener listener) {
    listeners_.push_back({nextId_, std::move(listener)});
    return nextId_++;
  }
  void RemoveListener(int id) {
    std::erase_if(listeners_, [id](const Entry& e) { return e.id == id; });
  }
  void RemoveAllListeners() { listeners_.clear(); }
  size_t listenerCount() const { return listeners_.size(); }

  void Invoke(A... args) const {
    // Copies: a call may change the lists or destroy the widget.
    const std::vector<BoundCall> bound = bound_;
    const std::vector<Entry> listeners = listeners_;
    for (const BoundCall& call : bound) {
      if constexpr (sizeof...(A) == 1) {
        const OpArg value = ToOpArg(args...);
        call.Invoke(&value);
      } else {
        call.Invoke(nullptr);
      }
    }
    for (const Entry& entry : listeners) entry.fn(args...);
  }

private:
  struct Entry {
    int id;
    Listener fn;
  };
  std::vector<BoundCall> bound_;
  std::vector<Entry> listeners_;
  int nextId_ = 1;
};
