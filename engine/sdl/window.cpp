// Sections:
//   [input]   SDL events to engine input
//   [window]  window, renderer, fixed-step loop, pause and quit
#include "engine/sdl/window.h"

// Sanitizer builds only: the leak checker reads the stacks of what is still
// allocated at exit, and the graphics driver's allocations would come from
// a library already unloaded, with no name left to suppress them by
// (tests/lsan.supp). Loaded libraries stay loaded instead.
#if defined(__SANITIZE_ADDRESS__)
extern "C" int dlclose(void*) { return 0; }
#endif

#include <SDL.h>

#include <chrono>
#include <filesystem>
#include <cmath>
#include <iostream>
#include <string_view>

#include "engine/art/art_module.h"
#include "engine/core/log.h"
#include "engine/run/notifications.h"
#include "engine/run/platform.h"
#include "engine/run/script.h"
#include "engine/sdl/audio_device.h"
#include "engine/sdl/desktop_notifications.h"
#include "engine/sdl/offscreen.h"
#include "engine/sdl/window_placement.h"

namespace zen {

// --- [input] ------------------------------------------------------------------

std::optional<KeyCode> KeyFromSdl(SDL_Keycode k) {
  switch (k) {
    case SDLK_ESCAPE:
    case SDLK_AC_BACK: return KeyCode::Escape;
    case SDLK_SPACE: return KeyCode::Space;
    case SDLK_RETURN:
    case SDLK_KP_ENTER: return KeyCode::Return;
    case SDLK_BACKSPACE: return KeyCode::Backspace;
    case SDLK_DELETE: return KeyCode::Delete;
    case SDLK_TAB: return KeyCode::Tab;
    case SDLK_UP: return KeyCode::Up;
    case SDLK_DOWN: return KeyCode::Down;
    case SDLK_LEFT: return KeyCode::Left;
    case SDLK_RIGHT: return KeyCode::Right;
    case SDLK_HOME: return KeyCode::Home;
    case SDLK_END: return KeyCode::End;
    default: break;
  }
  if (k >= SDLK_a && k <= SDLK_z) return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
  if (k >= SDLK_0 && k <= SDLK_9) return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
  if (k >= SDLK_KP_1 && k <= SDLK_KP_9)
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha1) + (k - SDLK_KP_1));
  if (k == SDLK_KP_0) return KeyCode::Alpha0;
  return std::nullopt;
}

int SdlInputTranslator::FingerIndex(SDL_FingerID id, bool add) {
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == id) return static_cast<int>(i);
  if (!add) return -1;
  for (size_t i = 0; i < fingers_.size(); ++i)
    if (fingers_[i] == -1) {
      fingers_[i] = id;
      return static_cast<int>(i);
    }
  fingers_.push_back(id);
  return static_cast<int>(fingers_.size() - 1);
}

void SdlInputTranslator::Flush(InputState& input) {
  if (!movePending_) return;
  input.Push({InputEvent::Type::PointerMove, move_});
  movePending_ = false;
}

bool SdlInputTranslator::Translate(const SDL_Event& e, const PixelMapping& m, Vec2 windowSize, Vec2 ratio,
                                   InputState& input) {
  auto fromWindow = [&](float x, float y) { return m.Unmap({x * ratio.x, y * ratio.y}); };
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      // Touches arrive as touches; SDL's mouse copies of them are dropped.
      if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) return true;
      Vec2 p = fromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
      Flush(input);
      bool down = e.type == SDL_MOUSEBUTTONDOWN;
      input.Push({down ? InputEvent::Type::PointerDown : InputEvent::Type::PointerUp, p});
      pointerDown_ = down;
      return true;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) return true;
      move_ = fromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
      movePending_ = true;
      return true;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      Vec2 p = fromWindow(e.tfinger.x * windowSize.x, e.tfinger.y * windowSize.y);
      int idx = FingerIndex(e.tfinger.fingerId, e.type == SDL_FINGERDOWN);
      if (idx < 0) return true;
      InputEvent::Type t = e.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                           : e.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                    : InputEvent::Type::TouchMove;
      input.Push({t, p, idx});
      if (e.type == SDL_FINGERUP) fingers_[idx] = -1;
      return true;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      auto k = KeyFromSdl(e.key.keysym.sym);
      if (!k) return true;
      // Held keys repeat only where that edits text.
      bool repeatable = *k == KeyCode::Backspace || *k == KeyCode::Delete || *k == KeyCode::Left ||
                        *k == KeyCode::Right;
      if (e.key.repeat && !repeatable) return true;
      if (e.type == SDL_KEYUP && e.key.repeat) return true;
      input.Push({e.type == SDL_KEYDOWN ? InputEvent::Type::KeyDown : InputEvent::Type::KeyUp, {}, 0, *k});
      return true;
    }
    case SDL_TEXTINPUT:
      input.Push({InputEvent::Type::Text, {}, 0, KeyCode::None, e.text.text});
      return true;
    default: return false;
  }
}

void WindowActivity::Apply(const SDL_WindowEvent& e) {
  switch (e.event) {
    case SDL_WINDOWEVENT_FOCUS_LOST: focused_ = false; break;
    case SDL_WINDOWEVENT_FOCUS_GAINED: focused_ = true; break;
    case SDL_WINDOWEVENT_MINIMIZED:
    case SDL_WINDOWEVENT_HIDDEN: minimised_ = true; break;
    case SDL_WINDOWEVENT_RESTORED:
    case SDL_WINDOWEVENT_SHOWN:
    case SDL_WINDOWEVENT_MAXIMIZED: minimised_ = false; break;
    default: break;
  }
}

bool LookAtFrame(bool redraw, bool inputSinceLook, int unchangedLooks, int64_t step) {
  if (redraw || inputSinceLook || unchangedLooks < 6) return true;
  return step % 6 == 0;
}

int StepsUntilLook(bool inputSinceLook, int unchangedLooks, int64_t stepped) {
  int ahead = 1;
  while (ahead < 6 && !LookAtFrame(false, inputSinceLook, unchangedLooks, stepped + ahead)) ++ahead;
  return ahead;
}

// --- [window] -----------------------------------------------------------------

namespace {

using SteadyClock = std::chrono::steady_clock;

struct SdlVideo {
  bool ok = false;
  SdlVideo() { ok = SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) == 0; }
  ~SdlVideo() { SDL_Quit(); }
};

// True for an OpenGL renderer whose driver draws on the processor.
bool RasterisesOnTheProcessor(SDL_Renderer* renderer) {
  SDL_RendererInfo info{};
  if (SDL_GetRendererInfo(renderer, &info) != 0 || !info.name) return false;
  if (std::string_view(info.name).rfind("opengl", 0) != 0) return false;
  using GetString = const unsigned char* (*)(unsigned int);
  auto getString = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!getString || !SDL_GL_GetCurrentContext()) return false;
  constexpr unsigned int kGlRenderer = 0x1F01;
  const unsigned char* name = getString(kGlRenderer);
  if (!name) return false;
  const std::string_view n(reinterpret_cast<const char*>(name));
  for (std::string_view soft : {"llvmpipe", "softpipe", "Software Rasterizer", "SWR"})
    if (n.find(soft) != std::string_view::npos) return true;
  return false;
}

// True when the machine has no graphics device an OpenGL driver could use
// (no render nodes, no NVIDIA device): any OpenGL there would be drawn by
// the processor, and only trying it loads a compiler of tens of megabytes.
bool NoGraphicsDevice() {
#if defined(__linux__)
  std::error_code ec;
  for (const char* dev : {"/dev/dri", "/dev/nvidiactl", "/dev/nvidia0"})
    if (std::filesystem::exists(dev, ec)) return false;
  return true;
#else
  return false;
#endif
}

}  // namespace

int RunWindowed(const RunOptions& options, const GameSetup& setup) {
  const auto started = SteadyClock::now();
  SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
  SdlVideo sdl;
  // SDL falls back to drivers that show nothing; those mean "no display".
  const char* driver = sdl.ok ? SDL_GetCurrentVideoDriver() : nullptr;
  if (!sdl.ok || !driver || std::string_view(driver) == "offscreen" || std::string_view(driver) == "dummy") {
    std::cerr << setup.dataFolderName << ": there is no display to open a window on"
              << (sdl.ok ? "" : std::string(" (") + SDL_GetError() + ")")
              << ". Run the game with --headless (see --help).\n";
    return 3;
  }
  const Vec2 reference = kReferenceSize;
  // The window opens once the engine exists, where the game's stored
  // placement says (made to fit the displays there are now).
  SDL_Window* window = nullptr;
  SDL_Renderer* renderer = nullptr;
  SDL_RendererInfo info{};
  bool vsync = false;
  std::string openProblem;
  WindowPlacement placement;
  auto openWindow = [&](const WindowPlacement& p) {
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (p.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    const int x = p.hasPosition ? p.x : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    const int y = p.hasPosition ? p.y : static_cast<int>(SDL_WINDOWPOS_CENTERED);
    window = SDL_CreateWindow(setup.appName.c_str(), x, y, p.width, p.height, flags);
    if (!window) {
      openProblem = Str("cannot open a window (", SDL_GetError(),
                        "). With no display, run the game with --headless (see --help).");
      return;
    }
    SDL_SetWindowMinimumSize(window, std::min(kMinWindowWidth, p.width), std::min(kMinWindowHeight, p.height));
    // A desktop keeps its screen saver unless the game asks otherwise.
    SDL_EnableScreenSaver();
    const bool chosen = SDL_GetHint(SDL_HINT_RENDER_DRIVER) != nullptr;
    if (chosen || !NoGraphicsDevice())
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
    if (renderer && RasterisesOnTheProcessor(renderer) && !chosen) {
      // OpenGL drawn by the processor (no graphics card, a virtual display)
      // costs several times what SDL's own software renderer does for 2D.
      SDL_DestroyRenderer(renderer);
      renderer = nullptr;
    }
    if (!renderer) {
      // The software renderer's frame goes to the window as a plain image;
      // by default SDL would hand it to an OpenGL texture, that is to the
      // same processor-drawn OpenGL again.
      const bool ours = !SDL_GetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
      if (ours) SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
      renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      if (!renderer && ours) {
        // A video driver with no plain images of its own (some Wayland
        // compositors) needs SDL's texture for them after all.
        SDL_ResetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION);
        renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
      }
    }
    if (!renderer) {
      openProblem = Str("cannot draw in the window: ", SDL_GetError());
      SDL_DestroyWindow(window);
      window = nullptr;
      return;
    }
    SDL_GetRendererInfo(renderer, &info);
    vsync = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  };
  auto outputSize = [&] {
    int w = 0, h = 0;
    if (renderer) SDL_GetRendererOutputSize(renderer, &w, &h);
    return Vec2{static_cast<float>(w), static_cast<float>(h)};
  };
  // The placement the game keeps: the size and place of the window when it
  // is a plain window (full screen, maximised or minimised leave the last
  // plain one as it was), and the full-screen choice.
  auto notePlacement = [&] {
    if (!window) return;
    const Uint32 flags = SDL_GetWindowFlags(window);
    placement.fullscreen = (flags & SDL_WINDOW_FULLSCREEN) != 0;
    if (flags & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_MAXIMIZED | SDL_WINDOW_MINIMIZED)) return;
    SDL_GetWindowPosition(window, &placement.x, &placement.y);
    SDL_GetWindowSize(window, &placement.width, &placement.height);
    placement.hasPosition = true;
  };
  auto savePlacement = [&] {
    notePlacement();
    if (window && setup.window.save) setup.window.save(placement);
  };
  // Full screen on the desktop's own resolution, and back to the plain
  // window as it was; the choice is stored at once.
  bool fullscreenChanged = false;
  auto applyFullscreen = [&](bool full) {
    if (!window) return false;
    notePlacement();  // the plain window's last place, before it fills the screen
    if (SDL_SetWindowFullscreen(window, full ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0) {
      Log::Info(Str("Full screen is not available: ", SDL_GetError()));
      return false;
    }
    placement.fullscreen = full;
    if (!full) {
      // Back to the plain window as it was (not every desktop restores it).
      SDL_SetWindowSize(window, placement.width, placement.height);
      if (placement.hasPosition) SDL_SetWindowPosition(window, placement.x, placement.y);
    }
    Log::Info(full ? "Full screen" : "Windowed");
    if (setup.window.save) setup.window.save(placement);
    fullscreenChanged = true;
    return true;
  };
  PixelMapping mapping = PixelMapping::Fit(reference, reference);
  auto fonts = std::make_shared<FontLibrary>();

  // Screenshots in a window are drawn offscreen at the window's scale.
  std::unique_ptr<OffscreenRenderer> offscreen;
  FrameSink sink;
  sink.screenshot = [&](const std::filesystem::path& file) {
    Engine* engine = Engine::Current();
    if (!engine) return false;
    if (!offscreen || std::fabs(offscreen->Scale() - mapping.scale) > 1e-3f)
      offscreen = std::make_unique<OffscreenRenderer>(fonts, engine->ScreenSize(), mapping.scale);
    return offscreen->Ok() && offscreen->Render(*engine) && offscreen->WritePng(file);
  };
  sink.prepare = [&](Engine& engine) {
    std::vector<ScreenArea> displays;
    for (int i = 0, n = SDL_GetNumVideoDisplays(); i < n; ++i) {
      SDL_Rect r;
      if (SDL_GetDisplayUsableBounds(i, &r) == 0) displays.push_back({r.x, r.y, r.w, r.h});
    }
    placement = PlaceWindow(setup.window.load ? setup.window.load() : std::nullopt, displays,
                            static_cast<int>(reference.x), static_cast<int>(reference.y));
    openWindow(placement);
    if (!window) return;
    mapping = PixelMapping::Fit(reference, outputSize());
    // The art is rasterised once, at the window's scale; layout measures
    // with the glyphs the window draws; web pages open in the system
    // browser.
    ArtModule::SetStartScale(engine, mapping.scale);
    if (fonts->Ok()) FontMetrics::Install(engine, std::make_shared<TtfFontMetrics>(fonts));
    Platform::SetScreenSaverControl([](bool keepOn) { keepOn ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver(); });
    Platform::SetUrlOpener([](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; });
    Platform::SetFullscreenControl(applyFullscreen, placement.fullscreen);
    LocalNotifications::SetPresenter(std::make_unique<DesktopNotificationPresenter>(
        setup.appName, setup.appId, DesktopNotificationPresenter::FindSessionBus()));
  };

  int exitCode = 0;
  {
    auto prepared = PrepareRun(options, setup, sink);
    if (prepared && !window) {
      std::cerr << setup.dataFolderName << ": " << openProblem << "\n";
      exitCode = 3;
    } else if (!prepared) {
      exitCode = 2;
    } else {
      Engine& engine = *prepared->engine;
      engine.SetScreenSize(reference);
      ArtLibrary& art = ArtModule::Of(engine);
      auto audio = std::make_unique<SdlAudioDevice>();
      if (audio->Ok()) EngineAudio(engine).SetDevice(std::move(audio));
      SdlDrawer drawer(renderer, fonts);
      // The software renderer draws into the window's own image, which
      // keeps its pixels: a frame redraws and sends only what changed.
      const bool software = (info.flags & SDL_RENDERER_SOFTWARE) != 0;
      drawer.SetPartialRedraw(software);
      auto present = [&] {
        const std::vector<SDL_Rect>& damage = drawer.LastDamage();
        if (software && !damage.empty()) {
          SDL_RenderFlush(renderer);
          SDL_UpdateWindowSurfaceRects(window, damage.data(), static_cast<int>(damage.size()));
        } else {
          SDL_RenderPresent(renderer);
        }
      };
      SdlInputTranslator translator;
      SDL_StartTextInput();
      Log::Info(Str("Window ", placement.width, " x ", placement.height, placement.fullscreen ? ", full screen" : "",
                    ", renderer ", info.name, vsync ? " with vsync" : ""));

      const double step = options.dt;
      int64_t frameLimit = -1;
      if (options.frames) frameLimit = *options.frames;
      if (options.seconds) frameLimit = static_cast<int64_t>(std::ceil(*options.seconds / step - 1e-6));
      WindowActivity activity;
      bool windowPaused = false;
      double accumulator = step;  // the first frame steps at once
      auto last = SteadyClock::now();
      auto lastResize = last;
      bool rescalePending = false, firstPresented = false, redraw = true, inputSinceLook = false;
      int unchangedLooks = 0;
      int64_t stepped = 0;

      while (!engine.HasQuit()) {
        SDL_Event e;
        int ww = 0, wh = 0;
        SDL_GetWindowSize(window, &ww, &wh);
        Vec2 out = outputSize();
        Vec2 ratio{ww > 0 ? out.x / ww : 1.0f, wh > 0 ? out.y / wh : 1.0f};
        while (SDL_PollEvent(&e)) {
          if (e.type == SDL_QUIT) {
            engine.RequestQuit();
            continue;
          }
          if (e.type == SDL_RENDER_TARGETS_RESET || e.type == SDL_RENDER_DEVICE_RESET) {
            if (e.type == SDL_RENDER_DEVICE_RESET) drawer.Reset();
            redraw = true;
            continue;
          }
          const bool key = e.type == SDL_KEYDOWN || e.type == SDL_KEYUP;
          const bool altEnter = key && (e.key.keysym.mod & KMOD_ALT) &&
                                (e.key.keysym.sym == SDLK_RETURN || e.key.keysym.sym == SDLK_KP_ENTER);
          if (altEnter || (key && e.key.keysym.sym == SDLK_F11)) {
            // The window's own keys: the game never sees this Enter.
            if (IsFullscreenToggle(e.key)) Platform::SetFullscreen(!Platform::Fullscreen());
            continue;
          }
          if (e.type == SDL_WINDOWEVENT) {
            activity.Apply(e.window);
            if (e.window.event == SDL_WINDOWEVENT_LEAVE) {
              // The pointer left: nothing in the game is under it any more.
              translator.PointerLeft();
            }
            if (e.window.event == SDL_WINDOWEVENT_EXPOSED) redraw = true;
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
              rescalePending = true;
              lastResize = SteadyClock::now();
            }
            continue;
          }
          if (e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_KEYDOWN || e.type == SDL_FINGERDOWN) activity.NoteInput();
          inputSinceLook = true;
          translator.Translate(e, mapping, {static_cast<float>(ww), static_cast<float>(wh)}, ratio, engine.input());
        }
        if (engine.QuitRequested()) break;
        bool wantPause = activity.WantsPause();
        if (wantPause != windowPaused) {
          windowPaused = wantPause;
          engine.Pause(wantPause);
        }

        if (fullscreenChanged) {
          fullscreenChanged = false;
          rescalePending = redraw = true;
          lastResize = SteadyClock::now();
        }
        mapping = PixelMapping::Fit(reference, outputSize());
        if (rescalePending && SteadyClock::now() - lastResize > std::chrono::milliseconds(200)) {
          art.SetScale(mapping.scale);  // sharp art at the new size
          rescalePending = false;
        }

        auto now = SteadyClock::now();
        double frameTime = std::min(0.25, std::chrono::duration<double>(now - last).count());
        last = now;
        if (windowPaused) {
          // A paused game stands still: no steps, no catch-up afterwards.
          // Only a reminder falling due is still shown.
          accumulator = 0;
          LocalNotifications::Poll(engine);
          SDL_WaitEventTimeout(nullptr, 100);
          continue;
        }
        accumulator += frameTime;
        int steps = 0;
        // A still screen sleeps until its next look and then takes the
        // steps due (see StepsUntilLook); a slow machine drops what is
        // more than that behind.
        constexpr int kMaxSteps = 8;
        while (accumulator >= step && steps < kMaxSteps && !engine.HasQuit()) {
          translator.Flush(engine.input());
          engine.Step(static_cast<float>(step));
          accumulator -= step;
          ++steps;
          ++stepped;
          if (frameLimit >= 0 && stepped >= frameLimit) engine.RequestQuit();
          if (engine.QuitRequested()) break;
        }
        if (steps == kMaxSteps) accumulator = std::min(accumulator, step);  // too slow: drop the backlog
        if (engine.HasQuit() || engine.QuitRequested()) break;
        // A frame is drawn and presented only when it differs from the one
        // on the screen (or the screen lost it): a still slot screen costs
        // a game step and now and then a look at its draw lists, not a
        // full redraw (see LookAtFrame).
        bool presented = false;
        const bool look = LookAtFrame(redraw, inputSinceLook, unchangedLooks, stepped);
        if ((steps > 0 || redraw) && look) {
          if (redraw) drawer.DrawFrame(engine, mapping);
          if (redraw || drawer.DrawFrameIfChanged(engine, mapping)) {
            present();
            presented = true;
            unchangedLooks = 0;
          } else {
            ++unchangedLooks;
          }
          redraw = false;
          inputSinceLook = false;
        }
        if (presented && !firstPresented) {
          firstPresented = true;
          double ms = std::chrono::duration<double, std::milli>(SteadyClock::now() - started).count();
          Log::Info(Str("First frame presented after ", static_cast<int>(std::lround(ms)), " ms"));
        }
        // Sleep until the next step is due or an event comes (vsync has
        // already waited for the display when a frame was presented).
        if (!(presented && vsync)) {
          const int ahead = StepsUntilLook(inputSinceLook, unchangedLooks, stepped);
          const double due =
              ahead * step - std::chrono::duration<double>(SteadyClock::now() - last).count() - accumulator;
          if (due > 0.0005) SDL_WaitEventTimeout(nullptr, std::max(1, static_cast<int>(due * 1000)));
        }
      }
      SDL_StopTextInput();
      savePlacement();
      if (prepared->player && prepared->player->Failed()) exitCode = 1;
      // The same quit as at the end of a headless run (the --screenshot is
      // taken there, before the world is cleared).
      if (!engine.HasQuit()) engine.Quit();
      if (auto* shot = engine.GetModule<FinalScreenshot>(); shot && !shot->ok) exitCode = 1;
      if (engine.ExitCode() != 0) exitCode = engine.ExitCode();
      EngineAudio(engine).SetDevice(nullptr);
    }
  }
  offscreen.reset();
  if (renderer) SDL_DestroyRenderer(renderer);
  if (window) SDL_DestroyWindow(window);
  return exitCode;
}

}  // namespace zen
