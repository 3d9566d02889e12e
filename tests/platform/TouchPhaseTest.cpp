/*
 * Queues finger events through InputInjector, steps frames and checks what Input reports in each.
 * Events wait in a queue until the next frame takes them in, so a test injects first, steps, and
 * then reads. The tests follow a touch from its beginning to its end, including taps shorter than
 * a frame, cancelling on a pause, and the mouse values taken from finger 0. Others cover refused
 * events, a reset with work still queued, and listeners added while listeners run.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/Engine.h"
#include "platform/input/Input.h"
#include "platform/input/InputInjector.h"
#include "support/HeadlessFixture.h"

namespace {
class TouchPhaseTest : public HeadlessTest {
protected:
  // The phases of a finger over the next `frames` frames (-1 for "no touch").
  std::vector<int> PhasesOver(int finger, int frames) {
    std::vector<int> phases;
    for (int i = 0; i < frames; ++i) {
      // Steps before it looks, so the first entry belongs to the frame that takes in whatever was
      // queued before the call.
      Step();
      const Touch* t = Input::FindTouch(finger);
      phases.push_back(t ? static_cast<int>(t->phase) : -1);
    }
    return phases;
  }
  // Plain ints, so that the expected lists can mix phases with the -1 of a missing touch.
  static constexpr int B = static_cast<int>(TouchPhase::Began);
  static constexpr int M = static_cast<int>(TouchPhase::Moved);
  static constexpr int S = static_cast<int>(TouchPhase::Stationary);
  static constexpr int E = static_cast<int>(TouchPhase::Ended);
  static constexpr int C = static_cast<int>(TouchPhase::Canceled);
};
}  // namespace

TEST_F(TouchPhaseTest, BeganAndEndedAreEachSeenInExactlyOneFrame) {
  InputInjector::Press(0, {100, 200});
  EXPECT_EQ(Input::touchCount(), 0);  // taken in at the start of the next frame
  EXPECT_EQ(PhasesOver(0, 3), (std::vector<int>{B, S, S}));
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(100, 200));
  InputInjector::Release(0);
  EXPECT_EQ(PhasesOver(0, 2), (std::vector<int>{E, -1}));
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(TouchPhaseTest, TapWithinOneFrameStillShowsBothEnds) {
  InputInjector::Press(2, {10, 10});
  InputInjector::Release(2);
  InputInjector::Press(2, {50, 50});  // a second tap of the same finger
  InputInjector::Release(2);
  // The four events were queued together but are shown one per frame, so neither tap is lost. The
  // fifth frame has no touch left.
  EXPECT_EQ(PhasesOver(2, 5), (std::vector<int>{B, E, B, E, -1}));
}

TEST_F(TouchPhaseTest, MovementIsSinceTheLastFrame) {
  InputInjector::Press(0, {100, 100});
  InputInjector::Move(0, {110, 100});  // in the frame it begins: no movement shown
  Step();
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(110, 100));
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

  InputInjector::Move(0, {120, 105});
  InputInjector::Move(0, {130, 90});
  Step();
  Touch t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Moved);
  // Two moves within one frame add up: from (110, 100) to (130, 90) is (20, -10). The point
  // between them, (120, 105), is not seen.
  EXPECT_EQ(t.deltaPosition, Vector2(20, -10));

  InputInjector::Move(0, {130, 90});  // to where it is: held still
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, Vector2::zero());

  InputInjector::Release(0, {160, 90});  // a flick: the last movement comes with the end
  Step();
  t = Input::GetTouch(0);
  EXPECT_EQ(t.phase, TouchPhase::Ended);
  // The release carries its own position, so the last frame still shows the way from x 130 to 160.
  EXPECT_EQ(t.deltaPosition, Vector2(30, 0));
}

TEST_F(TouchPhaseTest, TouchesKeepTheOrderTheirFingersWentDown) {
  InputInjector::Press(5, {1, 1});
  Step();
  InputInjector::Press(1, {2, 2});
  InputInjector::Press(3, {3, 3});
  Step();
  ASSERT_EQ(Input::touchCount(), 3);
  // The order is 5, 1, 3: by the time of the press, not by finger id.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_EQ(Input::GetTouch(2).fingerId, 3);
  InputInjector::Release(1);
  // The first frame shows finger 1 as ended and the second drops it. Finger 3 then moves up from
  // index 2 to index 1.
  Step(2);
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::touches()[1].fingerId, 3);

  // With two touches left, index 7 is out of range: the call logs it and returns a touch whose
  // finger id is -1.
  const Touch none = Input::GetTouch(7);
  EXPECT_EQ(none.fingerId, -1);
  EXPECT_TRUE(log.Contains("no touch 7"));
}

TEST_F(TouchPhaseTest, FocusLossCancelsEveryFingerForOneFrame) {
  InputInjector::Press(0, {10, 10});
  InputInjector::Press(1, {20, 20});
  Step();
  InputInjector::Press(2, {30, 30});  // goes down in the same frame as the pause
  Engine::SetPaused(true);
  Step();
  EXPECT_EQ(Input::FindTouch(0)->phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::FindTouch(1)->phase, TouchPhase::Canceled);
  EXPECT_EQ(Input::FindTouch(2)->phase, TouchPhase::Began);  // its beginning is seen first
  Step();
  // Fingers 0 and 1 are gone after their one cancelled frame. Finger 2 is a frame behind them,
  // because its beginning had to be shown first.
  EXPECT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::FindTouch(2)->phase, TouchPhase::Canceled);
  InputInjector::Release(0);  // the platform may still report the lifted fingers
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FALSE(log.Contains("Touch"));
}

TEST_F(TouchPhaseTest, PointerAndMouseButtonFollowFingerZero) {
  InputInjector::SetPointer({7, 8});
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(7, 8, 0));
  EXPECT_FALSE(Input::GetMouseButton(0));

  // Finger 1 goes down first, yet the pointer must land on finger 0's (300, 600) and not on (400,
  // 400).
  InputInjector::Press(1, {400, 400});
  InputInjector::Press(0, {300, 600});
  Step();
  EXPECT_EQ(Input::mousePosition(), Vector3(300, 600, 0));
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // A second finger is not a second button: finger 1 is down here, but mouse button 1 stays up.
  EXPECT_FALSE(Input::GetMouseButton(1));
  InputInjector::Move(0, {310, 600});
  Step();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Vector3(310, 600, 0));
  InputInjector::Release(0);
  Step();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
}

TEST_F(TouchPhaseTest, BadEventsAreRefusedOrIgnored) {
  InputInjector::Press(-1, {0, 0});
  EXPECT_TRUE(log.Contains("refused finger id -1"));
  // A move or release for a finger that is not down makes no touch; the count of 1 below is finger
  // 0 alone.
  InputInjector::Move(4, {1, 1});  // not down
  InputInjector::Release(4);
  InputInjector::Press(0, {0, 0});
  Step();
  InputInjector::Press(0, {5, 5});
  Step();
  EXPECT_TRUE(log.Contains("finger 0 is already down"));
  EXPECT_EQ(Input::touchCount(), 1);
  // The second press changed nothing: the touch is still at its first position, not at (5, 5).
  EXPECT_EQ(Input::GetTouch(0).position, Vector2(0, 0));
  // Refused and ignored events leave the queue too, so they are not tried again in later frames.
  EXPECT_EQ(InputInjector::pendingCount(), 0);
}

TEST_F(TouchPhaseTest, ResetForgetsFingersAndPendingEvents) {
  InputInjector::Press(0, {1, 1});
  Step();
  // No step follows, so Reset meets both a finger that is down and an event still waiting.
  InputInjector::Release(0);
  Engine::Reset();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(InputInjector::pendingCount(), 0);
}

TEST_F(TouchPhaseTest, AListenerAddedWhileTheListenersRunIsCalledFromTheNextFrameOn) {
  // Listeners stay for the program's life: these do nothing once the test is over.
  static bool testing = false;
  static std::vector<int> calls;  // 1: the first listener, 2: the one it adds
  // Static like the two above, because the listeners capture nothing and can still be called after
  // this test has returned.
  static int frame = 0;
  testing = true;
  calls.clear();
  Input::AddTouchListener([] {
    if (!testing) return;
    calls.push_back(frame * 10 + 1);
    // Lets the first listener add the second just once, although it runs in each frame.
    static bool added = false;
    if (added) return;
    added = true;
    Input::AddTouchListener([] {
      if (testing) calls.push_back(frame * 10 + 2);
    });
  });
  for (frame = 1; frame <= 3; ++frame) {
    if (frame == 2) InputInjector::Press(0, {10, 10});  // with and without events queued
    Step();
  }
  testing = false;
  // Each entry is the frame times ten plus the listener. Frame 1 gives 11 alone, since the
  // listener added during it must wait; frame 2 gives 21 and 22, frame 3 gives 31 and 32.
  EXPECT_EQ(calls, (std::vector<int>{11, 21, 22, 31, 32}));
  EXPECT_EQ(PhasesOver(0, 2), (std::vector<int>{S, S}));
}
