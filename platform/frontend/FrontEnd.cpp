/*
 * Runs the program's picture output over SDL, either in a window or on an off-screen surface, with
 * one shared state record behind every function. Opening makes a renderer, then Attach hands it to
 * the caches, painters and draw list. In a window, a Render stage hook then draws and presents
 * each frame; off-screen, a frame is drawn only when DrawFrame or SaveScreenshot is called. Layout
 * is recomputed at the start of every frame, so painters work from the current target size. Close
 * undoes everything in an order that frees textures before their renderer, and it also cleans up
 * after an open that failed part-way.
 */
#include "platform/frontend/FrontEnd.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <string>
#include <cstdlib>
#include <memory>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "platform/Engine.h"
#include "platform/Log.h"
#include "platform/frontend/StraightCopier.h"
#include "platform/frontend/DrawList.h"
#include "platform/frontend/FanCache.h"
#include "platform/frontend/PictureSet.h"
#include "platform/frontend/ShapeAtlas.h"
#include "platform/frontend/ShapeTable.h"
#include "platform/frontend/SoundOutput.h"
#include "platform/frontend/TextPainter.h"
#include "platform/frontend/UiPainter.h"
#include "platform/frontend/ViewMapping.h"
#include "platform/frontend/WindowEvents.h"
#include "platform/frontend/WorldPainter.h"
#include "platform/render/OverlayAttachment.h"
#include "platform/render/Screen.h"

namespace {
// A non-null renderer is what counts as open. It draws either into the window or into the
// off-screen surface, and each open function closes the previous one first, so the two are not
// held together.
struct FrontEndState {
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_Surface* offscreen = nullptr;
  bool videoStarted = false;
  // -1 means no hook and 0 means no listener; Close tests for these before removing either.
  int renderHook = -1;
  int orientationListener = 0;
  ViewMapping view;
  ShapeTable table;
  ShapeAtlas atlas;
  PictureSet pictures;
  bool picturesShown = true;
  FanCache fans;
  StraightCopier copier;
  WorldPainter world;
  UiPainter ui;
  DrawList list;
  std::unique_ptr<TextPainter> text;
  std::unique_ptr<SoundOutput> sound;
  WindowEvents events;
  double drawMs = 0;
  double presentMs = 0;
  int geometryCalls = 0;
};
FrontEndState& State() {
  static FrontEndState state;
  return state;
}

// A phone's proportions (9 x 16), its long side 800 pixels or 90 % of the display's.
void DefaultWindowSize(bool landscape, int& width, int& height) {
  // With a usable height of 720 in portrait, 90 % gives 648, so the window is 364 x 648 by integer
  // division. The floor of 320 gives a short side of 180, which is also the minimum side
  // OpenWindow sets.
  int longSide = 800;
  SDL_Rect usable;
  if (SDL_GetDisplayUsableBounds(0, &usable) == 0 && usable.h > 0 && usable.w > 0)
    longSide = std::min(longSide, (landscape ? usable.w : usable.h) * 9 / 10);
  longSide = std::max(longSide, 320);
  width = landscape ? longSide : longSide * 9 / 16;
  height = landscape ? longSide * 9 / 16 : longSide;
}

// Maps the renderer's output size, or 0 x 0 without a renderer, to the view. The resolution is set
// only when it differs, so calling this every frame does not announce an unchanged size.
void LayOut() {
  FrontEndState& s = State();
  int w = 0, h = 0;
  if (s.renderer) SDL_GetRendererOutputSize(s.renderer, &w, &h);
  s.view = ViewMapping::ForTarget(w, h);
  if (Screen::width() != s.view.screenWidth || Screen::height() != s.view.screenHeight)
    Screen::SetResolution(s.view.screenWidth, s.view.screenHeight);
}

// A scene that wants the phone held the other way turns the window: its sides swap, as a
// phone's screen does when it rotates, and the layout follows.
void TurnWindow(Screen::Orientation orientation) {
  // Registered as the orientation listener by OpenWindow. It returns early without a window or
  // when NeedsTurn finds the sides already fit, so repeated requests leave the window where it is.
  FrontEndState& s = State();
  if (!s.window) return;
  int w = 0, h = 0;
  SDL_GetWindowSize(s.window, &w, &h);
  if (!FrontEnd::NeedsTurn(w, h, orientation)) return;
  FrontEnd::Placement window{0, 0, w, h};
  SDL_GetWindowPosition(s.window, &window.x, &window.y);
  SDL_Rect usable{0, 0, 0, 0};
  const int display = SDL_GetWindowDisplayIndex(s.window);
  // No display known: the window turns about its own centre.
  FrontEnd::Placement bounds{window.x + (w - h) / 2, window.y + (h - w) / 2, h, w};
  // Without usable bounds the default above stays: a window of 450 x 800 at (100, 50) gives 800 x
  // 450 at (-75, 225), which has the same centre, (325, 450).
  if (display >= 0 && SDL_GetDisplayUsableBounds(display, &usable) == 0) bounds = {usable.x, usable.y, usable.w, usable.h};
  const FrontEnd::Placement turned = FrontEnd::TurnedPlacement(window, bounds);
  SDL_SetWindowSize(s.window, turned.w, turned.h);
  SDL_SetWindowPosition(s.window, turned.x, turned.y);
  LayOut();
}

// The pixel layout the renderer draws into.
Uint32 TargetFormat() {
  const FrontEndState& s = State();
  return s.offscreen ? s.offscreen->format->format : SDL_GetWindowPixelFormat(s.window);
}

// Needs a renderer already made, since the text painter, atlas, pictures and fan cache all receive
// it here. Both open functions call it once the renderer exists.
void Attach() {
  FrontEndState& s = State();
  s.table = ShapeTable::Load(ShapeTable::DefaultPath());
  s.text = std::make_unique<TextPainter>();
  s.text->Open(s.renderer);
  s.world.SetAtlas(s.atlas.Build(s.renderer) ? &s.atlas : nullptr);
  // Pictures are read only as they are first drawn, at the size they are drawn.
  s.pictures.Index(s.picturesShown ? PictureSet::DefaultFolder() : std::string());
  s.pictures.Open(s.renderer);
  s.world.SetPictures(&s.pictures);
  s.ui.SetPictures(&s.pictures);
  s.list.SetPictures(&s.pictures);
  s.fans.Open(s.renderer, TargetFormat());
  // The fan cache opens only for a software renderer. For another one the list and the world get
  // null here, and the copier below gets no atlas.
  s.list.SetFanCache(s.fans.isOpen() ? &s.fans : nullptr);
  // Particles are written straight into the software renderer's picture.
  s.copier.SetAtlas(s.fans.isOpen() && s.atlas.texture() ? &s.atlas : nullptr);
  s.list.SetStraightCopier(&s.copier);
  s.world.SetFanCache(s.fans.isOpen() ? &s.fans : nullptr);
  SDL_SetRenderDrawBlendMode(s.renderer, SDL_BLENDMODE_BLEND);
  LayOut();
}

// Does nothing off-screen, where there is no window to show. The time is kept apart from drawMs,
// so waiting for vsync does not count as drawing.
void Present() {
  if (!State().renderer || !State().window) return;
  const auto start = std::chrono::steady_clock::now();
  SDL_RenderPresent(State().renderer);
  State().presentMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}
}  // namespace

bool FrontEnd::isOpen() { return State().renderer != nullptr; }
bool FrontEnd::hasWindow() { return State().window != nullptr; }
// Close does not reset the view, so these sizes keep the values of the last layout.
int FrontEnd::targetWidth() { return State().view.targetWidth; }
int FrontEnd::targetHeight() { return State().view.targetHeight; }
double FrontEnd::lastDrawMilliseconds() { return State().drawMs; }
double FrontEnd::lastPresentMilliseconds() { return State().presentMs; }
int FrontEnd::lastGeometryCalls() { return State().geometryCalls; }
// Read only in Attach, so a change takes effect at the next open, not in the one now running.
void FrontEnd::SetPicturesShown(bool shown) { State().picturesShown = shown; }
size_t FrontEnd::pictureAtlasBytes() { return State().pictures.atlasBytes(); }
size_t FrontEnd::picturesDrawn() { return State().pictures.pictureCount(); }

// Returns false when the game is to run headless. A front end that was open is closed first, even
// if the new window then fails.
bool FrontEnd::OpenWindow(const WindowOptions& options) {
  FrontEndState& s = State();
  if (isOpen()) Close();
  if (!DisplayPresent()) {
    Log::Info("window: no display (DISPLAY is not set); the game runs headless");
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Warn("window: video did not start (", SDL_GetError(), "); the game runs headless");
    return false;
  }
  // Set before the window is made, so that Close shuts SDL down even when no renderer ever
  // existed.
  s.videoStarted = true;
  int width = options.width, height = options.height;
  // One missing side replaces both: 640 x 0 becomes the default size, not 640 wide.
  if (width <= 0 || height <= 0) DefaultWindowSize(options.landscape, width, height);
  s.window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                              SDL_WINDOW_RESIZABLE);
  if (s.window) {
    SDL_SetWindowMinimumSize(s.window, 180, 180);
    // SDL first picks the driver itself, with vsync if asked; only if that fails is the software
    // renderer requested by name.
    s.renderer = SDL_CreateRenderer(s.window, -1, options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0);
    if (!s.renderer) s.renderer = SDL_CreateRenderer(s.window, -1, SDL_RENDERER_SOFTWARE);
  }
  if (!s.renderer) {
    Log::Warn("window: could not be made (", SDL_GetError(), "); the game runs headless");
    Close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(s.renderer, &info) == 0)
    Log::Info("window: ", width, " x ", height, " on the ", info.name, " renderer");
  Attach();
  if (options.sound) {
    s.sound = std::make_unique<SoundOutput>();
    s.sound->Open();
  }
  Screen::RequestOrientation(options.landscape ? Screen::Orientation::Landscape : Screen::Orientation::Portrait);
  s.orientationListener = Screen::AddOrientationListener(TurnWindow);
  s.renderHook = Engine::AddStageHook(FrameStage::Render, [] {
    DrawFrame();
    Present();
  });
  return true;
}

// Sides below 1 are raised to 1. No hook or listener is added and video is not started here. If
// the surface fails, the renderer stays null, so one check covers both failures.
bool FrontEnd::OpenOffscreen(int width, int height) {
  FrontEndState& s = State();
  if (isOpen()) Close();
  s.offscreen = SDL_CreateRGBSurfaceWithFormat(0, std::max(1, width), std::max(1, height), 32, SDL_PIXELFORMAT_RGB888);
  if (s.offscreen) s.renderer = SDL_CreateSoftwareRenderer(s.offscreen);
  if (!s.renderer) {
    Log::Error("screenshot: no off-screen picture could be made (", SDL_GetError(), ")");
    Close();
    return false;
  }
  Attach();
  return true;
}

// False while the window events report a pause. The whole queue is handled first, and the layout
// is redone at once when an event calls for it, so later events are read against the new view.
bool FrontEnd::PumpEvents() {
  FrontEndState& s = State();
  if (!s.window) return true;
  SDL_Event event;
  while (SDL_PollEvent(&event))
    if (s.events.Handle(event, s.view)) LayOut();
  if (s.sound) s.sound->Update();
  return !s.events.paused();
}

void FrontEnd::DrawFrame() {
  FrontEndState& s = State();
  if (!s.renderer) return;
  const auto start = std::chrono::steady_clock::now();
  LayOut();
  // Objects kept under a panel go where this frame's layout put it.
  OverlayAttachment::PlaceAll();
  const SDL_Color bg = DrawList::ToSdl(s.table.background());
  SDL_SetRenderDrawColor(s.renderer, bg.r, bg.g, bg.b, 255);
  SDL_RenderClear(s.renderer);
  s.list.Clear();
  // A window's surface is asked for only when the fan cache is open, which stands for a software
  // renderer. It is fetched anew each frame because SDL invalidates it when the window is resized.
  s.copier.SetTarget(s.offscreen ? s.offscreen : s.window && s.fans.isOpen() ? SDL_GetWindowSurface(s.window) : nullptr);
  s.list.StartOnCleared(SDL_Color{bg.r, bg.g, bg.b, 255}, TargetFormat());
  // The world and the interface in one list: it is drawn where a label or a mask needs what
  // came before it on the screen, and at the end.
  s.world.Paint(s.table, s.view, s.list);
  s.ui.Paint(s.table, s.view, s.list, s.text.get(), s.renderer, &s.world);
  // The last flush draws what is still waiting in the list; its calls are added to those counted
  // by the interface painter.
  s.geometryCalls = s.ui.geometryCalls() + s.list.Flush(s.renderer);
  if (s.text) s.text->EndFrame();
  // Comes after the flush because it may destroy textures. Each DrawFrame counts as a frame: a fan
  // last found at frame 10 goes at frame 150, the first multiple of 30 more than 120 frames later.
  s.fans.EndFrame();
  s.pictures.EndFrame();
  s.drawMs = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

namespace {

// The PNG encoder writes into a growing buffer, so the file's own write can be checked to the
// end: a full disk is reported, not taken for a picture.
struct PngBuffer {
  std::string bytes;
  // Where the next write goes; it can lie before the end after a seek.
  size_t at = 0;
};

// The stream's callbacks reach the buffer through data1, so the buffer must outlive the save call.
// `out` is changed only on success.
bool EncodePng(SDL_Surface* picture, std::string& out) {
  PngBuffer buffer;
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return false;
  rw->type = SDL_RWOPS_UNKNOWN;
  rw->hidden.unknown.data1 = &buffer;
  rw->size = [](SDL_RWops* ops) -> Sint64 { return static_cast<Sint64>(static_cast<PngBuffer*>(ops->hidden.unknown.data1)->bytes.size()); };
  rw->seek = [](SDL_RWops* ops, Sint64 offset, int whence) -> Sint64 {
    auto* b = static_cast<PngBuffer*>(ops->hidden.unknown.data1);
    const Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? static_cast<Sint64>(b->at)
                                                                          : static_cast<Sint64>(b->bytes.size());
    // A place before the start is refused and the position kept. With 100 bytes, -4 from the end
    // gives 96.
    if (base + offset < 0) return -1;
    b->at = static_cast<size_t>(base + offset);
    return static_cast<Sint64>(b->at);
  };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->write = [](SDL_RWops* ops, const void* data, size_t size, size_t count) -> size_t {
    auto* b = static_cast<PngBuffer*>(ops->hidden.unknown.data1);
    const size_t n = size * count;
    // Grows only as needed, so rewriting earlier bytes keeps the rest: 8 bytes written at 96 of
    // 100 make 104.
    if (b->bytes.size() < b->at + n) b->bytes.resize(b->at + n);
    b->bytes.replace(b->at, n, static_cast<const char*>(data), n);
    b->at += n;
    // SDL 2 expects the number of objects written here, not bytes.
    return count;
  };
  rw->close = [](SDL_RWops* ops) -> int {
    SDL_FreeRW(ops);
    return 0;
  };
  // The 1 makes SDL_image close the stream, which frees `rw`; it must not be used afterwards.
  if (IMG_SavePNG_RW(picture, rw, 1) != 0) return false;
  out = std::move(buffer.bytes);
  return true;
}

bool WritePicture(const std::string& path, const std::string& bytes, std::string& error) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = std::strerror(errno);
    return false;
  }
  size_t done = 0;
  while (done < bytes.size()) {
    // A write may take only part: if 4096 of 10000 bytes go, the next starts at 4096 with 5904
    // left.
    const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      // A write of zero bytes sets no errno, so it is reported as a full disk. The text is taken
      // before close, which could change errno.
      error = std::strerror(n < 0 ? errno : ENOSPC);
      ::close(fd);
      return false;
    }
    done += static_cast<size_t>(n);
  }
  // A device without a disk behind it (a pipe, /dev/null) cannot flush, and needs not.
  if (::fsync(fd) != 0 && errno != EINVAL && errno != EROFS && errno != ENOTSUP) {
    error = std::strerror(errno);
    ::close(fd);
    return false;
  }
  // Some file systems report a delayed write error only at close, so its result counts too.
  if (::close(fd) != 0) {
    error = std::strerror(errno);
    return false;
  }
  return true;
}

}  // namespace

bool FrontEnd::SaveScreenshot(const std::string& path) {
  FrontEndState& s = State();
  if (!s.renderer) {
    Log::Error("screenshot: nothing is drawn, so '", path, "' is not written");
    return false;
  }
  // The current state is drawn again to be read: what a presented window keeps is undefined,
  // and an off-screen picture is drawn only on request.
  DrawFrame();
  SDL_Surface* picture = s.offscreen;
  SDL_Surface* read = nullptr;
  // An off-screen surface is encoded directly; a window's pixels are read into a temporary
  // surface, freed below.
  if (!picture) {
    read = SDL_CreateRGBSurfaceWithFormat(0, s.view.targetWidth, s.view.targetHeight, 32, SDL_PIXELFORMAT_RGBA32);
    if (read && SDL_RenderReadPixels(s.renderer, nullptr, SDL_PIXELFORMAT_RGBA32, read->pixels, read->pitch) != 0) {
      SDL_FreeSurface(read);
      read = nullptr;
    }
    picture = read;
  }
  std::string png, error;
  const bool encoded = picture && EncodePng(picture, png);
  if (!encoded) error = SDL_GetError();
  if (read) SDL_FreeSurface(read);
  // The file is opened, and so truncated, only after encoding succeeded; a failed encoding leaves
  // an existing file untouched.
  const bool saved = encoded && WritePicture(path, png, error);
  if (saved) {
    Log::Info("screenshot written to '", path, "'");
  } else {
    Log::Error("screenshot: '", path, "' could not be written (", error, ")");
  }
  return saved;
}

void FrontEnd::Close() {
  FrontEndState& s = State();
  const bool wasOpen = s.renderer != nullptr;
  // The listener and the hook go first, so neither can call back into a state that is being taken
  // apart.
  if (s.orientationListener) Screen::RemoveOrientationListener(s.orientationListener);
  s.orientationListener = 0;
  if (s.renderHook >= 0) Engine::RemoveStageHook(s.renderHook);
  s.renderHook = -1;
  s.sound.reset();
  s.text.reset();
  // Painters and list let go of the shared caches before these release their textures.
  s.world.SetAtlas(nullptr);
  s.world.SetPictures(nullptr);
  s.ui.SetPictures(nullptr);
  s.list.SetPictures(nullptr);
  s.pictures.Close();
  s.atlas.Release();
  s.list.SetFanCache(nullptr);
  s.list.SetStraightCopier(nullptr);
  s.copier.SetAtlas(nullptr);
  s.copier.SetTarget(nullptr);
  s.world.SetFanCache(nullptr);
  s.fans.Close();
  // SDL destroys a renderer's remaining textures with it, so the caches had to free theirs
  // earlier. The surface it draws into is freed after it.
  if (s.renderer) SDL_DestroyRenderer(s.renderer);
  s.renderer = nullptr;
  if (s.window) SDL_DestroyWindow(s.window);
  s.window = nullptr;
  if (s.offscreen) SDL_FreeSurface(s.offscreen);
  s.offscreen = nullptr;
  // All of SDL goes with the window or the off-screen picture, so its desktop connections
  // (D-Bus) are released too.
  const bool opened = s.videoStarted || wasOpen;
  if (opened) SDL_Quit();
  s.videoStarted = false;
  s.events = WindowEvents();
}
