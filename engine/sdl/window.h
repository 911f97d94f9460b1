// The game in a window: a resizable portrait window showing the 480 x 800
// reference frame scaled to fit, the hardware renderer (the software one
// when there is none), SDL input turned into engine input, the window's
// focus and minimising sent as application pause, and the close button as
// quit. The game advances in fixed steps, so a session recorded here
// replays exactly headless with the same seed.
#pragma once

#include "engine/run/runner.h"
#include "engine/sdl/sdl_draw.h"

namespace zen {

// Returns the exit code; 3 when there is no display to open a window on.
int RunWindowed(const RunOptions& options, const GameSetup& setup);

// SDL input to engine input. Positions arrive in window pixels and leave in
// reference pixels through `mapping`; `pixelRatio` is drawable pixels per
// window pixel (high-density screens).
class SdlInputTranslator {
 public:
  // Returns false for events that are not input (window, quit).
  bool Translate(const SDL_Event& e, const PixelMapping& mapping, Vec2 windowSize, Vec2 pixelRatio, InputState& input);
  // Coalesced pointer motion: one move per game step at most.
  void Flush(InputState& input);
  // The pointer left the window: it moves far off, so nothing stays under it.
  void PointerLeft() {
    move_ = {-1e6f, -1e6f};
    movePending_ = true;
  }

 private:
  int FingerIndex(SDL_FingerID id, bool add);
  std::vector<SDL_FingerID> fingers_;
  bool movePending_ = false;
  Vec2 move_;
  bool pointerDown_ = false;
};

std::optional<KeyCode> KeyFromSdl(SDL_Keycode key);

// Whether the window's state asks for an application pause: it lost the
// keyboard focus or was minimised, until it has the focus and shows again.
class WindowActivity {
 public:
  void Apply(const SDL_WindowEvent& e);
  // A click or a key in the window means it has the focus, whether or not
  // the desktop said so (bare X servers never send it back).
  void NoteInput() { focused_ = true; }
  bool WantsPause() const { return minimised_ || !focused_; }

 private:
  bool focused_ = true;
  bool minimised_ = false;
};

}  // namespace zen
