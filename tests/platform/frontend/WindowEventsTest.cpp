// The window's events as the game hears them: the mouse as finger 0, touch-screen fingers,
// focus loss as the application pause, and a close as a quit request.
#include <gtest/gtest.h>

#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/frontend/FrontEnd.h"
#include "platform/frontend/ViewMapping.h"
#include "platform/frontend/WindowEvents.h"
#include "platform/input/Input.h"
#include "platform/render/Screen.h"
#include "support/HeadlessFixture.h"

namespace {
struct PauseListener : Component {
  GAME_COMPONENT(PauseListener)
public:
  std::vector<bool> heard;
  void OnApplicationPause(bool paused) override { heard.push_back(paused); }
};

// A window of 540 x 960 shows the game's 1080 x 1920 screen at half size.
class WindowEventsTest : public HeadlessTest {
protected:
  SDL_Event Mouse(Uint32 type, int x, int y, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x;
      e.motion.y = y;
      e.motion.which = which;
    } else {
      e.button.x = x;
      e.button.y = y;
      e.button.button = SDL_BUTTON_LEFT;
      e.button.which = which;
    }
    return e;
  }
  SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    return e;
  }
  SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
  }
  void Send(const SDL_Event& e) { events.Handle(e, view); }

  ViewMapping view = ViewMapping::ForTarget(540, 960);
  WindowEvents events;
};

TEST_F(WindowEventsTest, TheWindowShowsAPhoneScreenWhateverItsSize) {
  struct Case {
    int w, h, screenW, screenH;
  } cases[] = {{540, 960, 1080, 1920}, {450, 800, 1080, 1920}, {960, 540, 1920, 1080}, {1080, 1080, 1080, 1080}};
  for (const Case& c : cases) {
    const ViewMapping m = ViewMapping::ForTarget(c.w, c.h);
    EXPECT_EQ(m.screenWidth, c.screenW) << c.w << "x" << c.h;
    EXPECT_EQ(m.screenHeight, c.screenH) << c.w << "x" << c.h;
    const Vector2 back = m.ToTarget(m.ToScreen(10, 20));
    EXPECT_NEAR(back.x, 10, 1e-3f);
    EXPECT_NEAR(back.y, 20, 1e-3f);
  }
  // The window's top-left corner is the screen's top-left (the screen counts from the bottom).
  const Vector2 corner = view.ToScreen(0, 0);
  EXPECT_FLOAT_EQ(corner.y, 1920);
}

TEST_F(WindowEventsTest, TheMouseIsFingerZeroWithEveryPhase) {
  Send(Mouse(SDL_MOUSEMOTION, 100, 100));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_FLOAT_EQ(Input::mousePosition().x, 200);
  EXPECT_FLOAT_EQ(Input::mousePosition().y, 1920 - 200);

  Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.x, 540);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).position.y, 960);
  Send(Mouse(SDL_MOUSEMOTION, 280, 480));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  EXPECT_FLOAT_EQ(Input::GetTouch(0).deltaPosition.x, 20);
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  Send(Mouse(SDL_MOUSEBUTTONUP, 280, 480));
  Step();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
}

TEST_F(WindowEventsTest, TouchScreenFingersTakeTheLowestFreeIdsAndTheirMouseEchoIsIgnored) {
  Send(Finger(SDL_FINGERDOWN, 71, 0.5f, 0.5f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480, SDL_TOUCH_MOUSEID));  // SDL's copy of the touch
  Send(Finger(SDL_FINGERDOWN, 72, 0.25f, 0.25f));
  Step();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 0);
  EXPECT_EQ(Input::GetTouch(1).fingerId, 1);
  EXPECT_FLOAT_EQ(Input::GetTouch(1).position.x, 270);
  EXPECT_FLOAT_EQ(Input::GetTouch(1).position.y, 1440);
  // The first finger lifts; a new finger takes its id, and the mouse waits for id 0 to be free.
  Send(Finger(SDL_FINGERUP, 71, 0.5f, 0.5f));
  Step();
  Send(Finger(SDL_FINGERDOWN, 73, 0.75f, 0.75f));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 10, 10));
  Step(2);
  ASSERT_EQ(Input::touchCount(), 2);
  const Touch* newcomer = Input::FindTouch(0);
  ASSERT_NE(newcomer, nullptr);
  EXPECT_FLOAT_EQ(newcomer->position.x, 810);
}

TEST_F(WindowEventsTest, FocusLossPausesAndCancelsFingersAndACloseAsksToQuit) {
  auto* listener = GameObject::Create("Listener")->AddComponent<PauseListener>();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));  // before the window ever had the focus: ignored
  EXPECT_FALSE(events.paused());
  Send(Window(SDL_WINDOWEVENT_FOCUS_GAINED));
  Send(Mouse(SDL_MOUSEBUTTONDOWN, 270, 480));
  Step();
  Send(Window(SDL_WINDOWEVENT_FOCUS_LOST));
  EXPECT_TRUE(events.paused());
  Step();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Canceled);
  // The button coming up while away is forgotten, not a release.
  Send(Mouse(SDL_MOUSEBUTTONUP, 270, 480));
  Send(Window(SDL_WINDOWEVENT_MINIMIZED));  // already paused: heard once
  Send(Window(SDL_WINDOWEVENT_RESTORED));
  Step();
  EXPECT_EQ(Input::touchCount(), 0);
  EXPECT_EQ(listener->heard, (std::vector<bool>{true, false}));

  EXPECT_FALSE(Engine::QuitRequested());
  Send(Window(SDL_WINDOWEVENT_CLOSE));
  EXPECT_TRUE(Engine::QuitRequested());
}

}  // namespace

// A scene's orientation request turns the window only when its sides disagree with it, and
// the request is passed on once per change.
TEST(ScreenOrientation, RequestsReachTheListenersOncePerChangeAndTheWindowTurnsOnlyWhenItMust) {
  Engine::Reset();
  std::vector<Screen::Orientation> heard;
  const int id = Screen::AddOrientationListener([&](Screen::Orientation o) { heard.push_back(o); });
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::Portrait);
  Screen::RequestOrientation(Screen::Orientation::Portrait);  // already so
  Screen::RequestOrientation(Screen::Orientation::Landscape);
  Screen::RequestOrientation(Screen::Orientation::Landscape);
  Screen::RequestOrientation(Screen::Orientation::Portrait);
  EXPECT_EQ(heard, (std::vector{Screen::Orientation::Landscape, Screen::Orientation::Portrait}));
  Screen::RemoveOrientationListener(id);
  Screen::RequestOrientation(Screen::Orientation::Landscape);
  EXPECT_EQ(heard.size(), 2u);
  Engine::Reset();
  EXPECT_EQ(Screen::orientation(), Screen::Orientation::Portrait);

  struct Case { int w, h; Screen::Orientation wanted; bool turns; };
  const Case cases[] = {
      {450, 800, Screen::Orientation::Landscape, true},  {450, 800, Screen::Orientation::Portrait, false},
      {800, 450, Screen::Orientation::Portrait, true},   {800, 450, Screen::Orientation::Landscape, false},
      {600, 600, Screen::Orientation::Landscape, false}, {0, 0, Screen::Orientation::Landscape, false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FrontEnd::NeedsTurn(c.w, c.h, c.wanted), c.turns) << c.w << "x" << c.h;
}

// A window that turns stays whole on its display, centred, wherever its corner was; one that
// would not fit turned is shrunk keeping its shape.
TEST(ScreenOrientation, ATurnedWindowIsCentredOnItsDisplayAndFitsIt) {
  using P = FrontEnd::Placement;
  struct Case { P window, display, turned; };
  const Case cases[] = {
      {{100, 50, 540, 960}, {0, 0, 1920, 1080}, {480, 270, 960, 540}},      // upright near the top left
      {{1300, 100, 540, 960}, {0, 0, 1920, 1080}, {480, 270, 960, 540}},    // near the right edge
      {{200, 100, 960, 540}, {0, 0, 1920, 1080}, {690, 60, 540, 960}},      // sideways to upright
      {{0, 0, 1920, 1080}, {0, 0, 1920, 1080}, {656, 0, 607, 1080}},        // too tall turned: shrunk
      {{2000, 10, 540, 960}, {1920, 0, 1280, 1024}, {2080, 242, 960, 540}}, // a second display
  };
  for (const Case& c : cases) {
    const P t = FrontEnd::TurnedPlacement(c.window, c.display);
    EXPECT_EQ(std::vector<int>({t.x, t.y, t.w, t.h}), std::vector<int>({c.turned.x, c.turned.y, c.turned.w, c.turned.h}))
        << c.window.x << "," << c.window.y << " " << c.window.w << "x" << c.window.h;
    EXPECT_TRUE(t.x >= c.display.x && t.y >= c.display.y && t.x + t.w <= c.display.x + c.display.w &&
                t.y + t.h <= c.display.y + c.display.h);
  }
}

// Without a window the screen turns itself, as a phone's does: its sides swap when they
// disagree with the request, and the layout hears of the new size once.
TEST(ScreenOrientation, AScreenWithoutAWindowTurnsItsSidesWithTheRequest) {
  Engine::Reset();
  static int heard = 0;  // the listener stays registered for the program's life
  heard = 0;
  static const bool kListening = [] {
    Screen::AddResolutionListener([] { ++heard; });
    return true;
  }();
  (void)kListening;
  Screen::RequestOrientation(Screen::Orientation::Landscape);
  EXPECT_EQ(Screen::width(), Screen::kDefaultHeight);
  EXPECT_EQ(Screen::height(), Screen::kDefaultWidth);
  EXPECT_EQ(heard, 1);
  Screen::SetResolution(2400, 1080);  // already sideways: a request for sideways keeps it
  heard = 0;
  Screen::RequestOrientation(Screen::Orientation::Portrait);
  Screen::RequestOrientation(Screen::Orientation::Landscape);
  EXPECT_EQ(Screen::width(), 2400);
  EXPECT_EQ(heard, 2);
  Screen::SetResolution(900, 900);  // a square screen has no way round
  heard = 0;
  Screen::RequestOrientation(Screen::Orientation::Portrait);
  EXPECT_EQ(heard, 0);
  Engine::Reset();
}
