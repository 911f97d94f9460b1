// Input: the pointer (primary button and position), touches, keys and typed
// text. Backends and scripts push events into a queue; at the start of every
// frame the queue becomes that frame's state, which behaviours read.
//
// Positions are screen pixels with the origin at the top left, except
// MousePosition(), which (as world cameras expect) counts y from the bottom.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/math.h"

namespace zen {

enum class KeyCode {
  None,
  Escape,  // the back key
  Space,
  Return,
  Backspace,
  Delete,
  Tab,
  Up,
  Down,
  Left,
  Right,
  Home,
  End,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  // The number row (and the keypad's digits).
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
};

// Names used by input scripts: back, space, enter, up, down, left, right,
// backspace, delete, tab, home, end, or a single letter or digit.
std::optional<KeyCode> KeyFromName(std::string_view name);
std::string KeyName(KeyCode key);

enum class TouchPhase { Began, Moved, Stationary, Ended, Canceled };

struct Touch {
  int fingerId = 0;
  Vec2 position;  // top-left origin
  TouchPhase phase = TouchPhase::Began;
};

struct InputEvent {
  enum class Type { PointerDown, PointerUp, PointerMove, TouchDown, TouchMove, TouchUp, KeyDown, KeyUp, Text };
  Type type = Type::PointerMove;
  Vec2 position;      // pointer and touch events
  int fingerId = 0;   // touch events
  KeyCode key = KeyCode::None;
  std::string text;   // Text events
};

class InputState {
 public:
  void Push(InputEvent e) { queue_.push_back(std::move(e)); }
  // Turns the queued events into this frame's state.
  void BeginFrame(Vec2 screenSize);
  // Drops the pointer press of this frame (a GUI control took it).
  void ConsumePointer() { pointerConsumed_ = true; }
  void ConsumeKey(KeyCode k);
  // A layer over the whole game (a full-screen advertisement, say) took
  // this frame's input: the press, the touches, the keys went down and the
  // keys held read as nothing to everyone who asks after this call. Releases
  // still come through, so a button held before lets go.
  void Swallow();
  bool Swallowed() const { return swallowed_; }
  // Drops this frame's typed text (a focused text field took it).
  void ConsumeText() { text_.clear(); }
  // Observers see each event as it is applied (recording a session).
  void SetObserver(std::function<void(const InputEvent&)> fn) { observer_ = std::move(fn); }

  bool MouseButtonDown() const { return down_ && !pointerConsumed_; }
  bool MouseButton() const { return held_ && !swallowed_; }
  bool MouseButtonUp() const { return up_; }
  Vec2 PointerPosition() const { return pointer_; }
  // A mouse pointer rests over the screen: it has moved since the last
  // touch (touch screens have nothing hovering between taps).
  bool PointerHovering() const { return hovering_ && !swallowed_; }
  bool PointerConsumed() const { return pointerConsumed_; }
  const std::vector<Touch>& Touches() const { return swallowed_ ? noTouches_ : touches_; }
  bool KeyDown(KeyCode k) const;
  bool Key(KeyCode k) const;
  bool KeyUp(KeyCode k) const;
  const std::string& Text() const { return text_; }
  const std::vector<KeyCode>& KeysDownThisFrame() const { return keysDown_; }
  bool simulateMouseWithTouches = true;

 private:
  std::deque<InputEvent> queue_;
  bool down_ = false, held_ = false, up_ = false, pointerConsumed_ = false, swallowed_ = false;
  bool hovering_ = false;
  Vec2 pointer_;
  std::vector<Touch> touches_;
  const std::vector<Touch> noTouches_{};
  std::vector<KeyCode> keysDown_, keysHeld_, keysUp_;
  std::string text_;
  std::function<void(const InputEvent&)> observer_;
};

class Input {
 public:
  static bool GetMouseButtonDown(int button = 0);
  static bool GetMouseButton(int button = 0);
  static bool GetMouseButtonUp(int button = 0);
  // Screen pixels, y counted from the bottom.
  static Vec3 MousePosition();
  // Screen pixels, y counted from the top (GUI space).
  static Vec2 PointerPosition();
  static int TouchCount();
  static Touch GetTouch(int index);
  static bool GetKeyDown(KeyCode key);
  static bool GetKey(KeyCode key);
  static bool GetKeyUp(KeyCode key);
  static std::string InputString();
  static void SetSimulateMouseWithTouches(bool on);
  static bool SimulateMouseWithTouches();
  static void Push(InputEvent e);
};

}  // namespace zen
