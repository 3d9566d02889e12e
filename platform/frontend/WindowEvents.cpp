#include "platform/frontend/WindowEvents.h"

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/input/InputInjector.h"
#include "platform/input/TextInput.h"

int WindowEvents::FreeFingerId() const {
  for (int id = 0;; ++id) {
    bool used = mouseDown_ && id == 0;
    for (const auto& [sdl, finger] : fingers_) used = used || finger == id;
    if (!used) return id;
  }
}

void WindowEvents::ForgetFingers() {
  mouseDown_ = false;
  fingers_.clear();
}

void WindowEvents::SetPaused(bool paused) {
  if (paused == paused_) return;
  paused_ = paused;
  if (paused) ForgetFingers();
  Log::Info(paused ? "window: focus lost, the game pauses" : "window: focus back, the game resumes");
  Engine::SetPaused(paused);
}

bool WindowEvents::Handle(const SDL_Event& event, const ViewMapping& view) {
  switch (event.type) {
    case SDL_QUIT:
      Engine::RequestQuit();
      return false;
    case SDL_WINDOWEVENT:
      switch (event.window.event) {
        case SDL_WINDOWEVENT_CLOSE:
          Engine::RequestQuit();
          return false;
        case SDL_WINDOWEVENT_FOCUS_LOST:
          // Some desktops report a loss before the first focus: not the player leaving.
          if (focused_) SetPaused(true);
          return false;
        case SDL_WINDOWEVENT_MINIMIZED:
          SetPaused(true);
          return false;
        case SDL_WINDOWEVENT_FOCUS_GAINED:
          focused_ = true;
          SetPaused(false);
          return false;
        case SDL_WINDOWEVENT_RESTORED:
          SetPaused(false);
          return false;
        case SDL_WINDOWEVENT_SIZE_CHANGED:
          return true;
        default:
          return false;
      }
    case SDL_TEXTINPUT:
      TextInput::Type(event.text.text);
      return false;
    case SDL_KEYDOWN:
      switch (event.key.keysym.sym) {
        case SDLK_BACKSPACE: TextInput::Press(TextInput::Key::Backspace); break;
        case SDLK_LEFT: TextInput::Press(TextInput::Key::Left); break;
        case SDLK_RIGHT: TextInput::Press(TextInput::Key::Right); break;
        case SDLK_HOME: TextInput::Press(TextInput::Key::Home); break;
        case SDLK_END: TextInput::Press(TextInput::Key::End); break;
        case SDLK_RETURN:
        case SDLK_KP_ENTER: TextInput::Press(TextInput::Key::Enter); break;
        default: break;
      }
      return false;
    case SDL_MOUSEBUTTONDOWN:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || mouseDown_) return false;
      if (FreeFingerId() != 0) return false;  // a finger of the touch screen holds id 0
      mouseDown_ = true;
      InputInjector::Press(0, view.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return false;
    case SDL_MOUSEMOTION: {
      if (event.motion.which == SDL_TOUCH_MOUSEID) return false;
      const Vector2 p = view.ToScreen(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      if (mouseDown_) {
        InputInjector::Move(0, p);
      } else if (fingers_.empty()) {
        InputInjector::SetPointer(p);
      }
      return false;
    }
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT || !mouseDown_) return false;
      mouseDown_ = false;
      InputInjector::Release(0, view.ToScreen(static_cast<float>(event.button.x), static_cast<float>(event.button.y)));
      return false;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const Vector2 p = view.ToScreen(event.tfinger.x * static_cast<float>(view.targetWidth),
                                      event.tfinger.y * static_cast<float>(view.targetHeight));
      auto it = fingers_.find(event.tfinger.fingerId);
      if (event.type == SDL_FINGERDOWN) {
        if (it != fingers_.end()) return false;
        const int id = FreeFingerId();
        fingers_[event.tfinger.fingerId] = id;
        InputInjector::Press(id, p);
      } else if (it != fingers_.end()) {
        if (event.type == SDL_FINGERMOTION) {
          InputInjector::Move(it->second, p);
        } else {
          InputInjector::Release(it->second, p);
          fingers_.erase(it);
        }
      }
      return false;
    }
    default:
      return false;
  }
}
