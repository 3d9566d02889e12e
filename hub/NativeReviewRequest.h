// The hook for asking the phone's store for an in-app review. The game never asks for one
// this way (the rating flow has its own board), so the request does nothing.
#pragma once

class NativeReviewRequest {
public:
  NativeReviewRequest() = delete;
  static void RequestReview() {}
};
