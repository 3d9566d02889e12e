// Closes a window the way a desktop's close button does, for the window tests: sends the
// window named argv[1] the WM_DELETE_WINDOW message. Exit 1 when there is no such window.
#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <cstdio>
#include <cstring>

namespace {
// Searches depth first: a window whose title equals name exactly is returned before its children
// are looked at, otherwise the first match below it, or 0.
Window FindByName(Display* display, Window window, const char* name) {
  char* title = nullptr;
  if (XFetchName(display, window, &title) && title) {
    const bool match = std::strcmp(title, name) == 0;
    // Xlib allocated the title, so it is freed before either way out.
    XFree(title);
    if (match) return window;
  }
  Window root, parent, *children = nullptr;
  unsigned int count = 0;
  Window found = 0;
  if (XQueryTree(display, window, &root, &parent, &children, &count)) {
    for (unsigned int i = 0; i < count && !found; ++i) found = FindByName(display, children[i], name);
    if (children) XFree(children);
  }
  return found;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return 2;
  Display* display = XOpenDisplay(nullptr);
  if (!display) {
    std::fprintf(stderr, "close_window: no display\n");
    return 1;
  }
  const Window window = FindByName(display, DefaultRootWindow(display), argv[1]);
  if (!window) {
    std::fprintf(stderr, "close_window: no window named '%s'\n", argv[1]);
    XCloseDisplay(display);
    return 1;
  }
  XEvent event{};
  event.xclient.type = ClientMessage;
  event.xclient.window = window;
  event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", False);
  // Format 32 has the data read as the longs of data.l: the protocol atom first, then the
  // timestamp.
  event.xclient.format = 32;
  event.xclient.data.l[0] = static_cast<long>(XInternAtom(display, "WM_DELETE_WINDOW", False));
  event.xclient.data.l[1] = CurrentTime;
  // With an empty event mask the server delivers to the client that created the window, whatever
  // events it selected.
  XSendEvent(display, window, False, NoEventMask, &event);
  // XSendEvent only queues the request in Xlib's buffer.
  XFlush(display);
  XCloseDisplay(display);
  return 0;
}
