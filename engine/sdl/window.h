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

// Whether a window step looks at the frame to see if it changed (a look
// builds every draw list): every step while it moves, after input or a
// lost screen, and for six steps after a change (a picture that moves ten
// times a second or more is seen at every change); then every sixth step,
// so a still screen shows a change within a tenth of a second. A clock
// that ticks once a second costs a few looks more, not half a second of
// looking at every step.
bool LookAtFrame(bool redraw, bool inputSinceLook, int unchangedLooks, int64_t step);
// How many steps from `stepped` the next look is (1 to 6): a still window
// sleeps that long and then takes the steps that came due, at their fixed
// length, so game time keeps its rate while the window wakes ten times a
// second instead of sixty. An event (input, the window shown) wakes it at
// once.
int StepsUntilLook(bool inputSinceLook, int unchangedLooks, int64_t stepped);

}  // namespace zen
