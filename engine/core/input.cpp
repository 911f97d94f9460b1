/*
 * Turns queued pointer, touch, key and text events into one state per frame and answers the static
 * Input queries from it. Events wait in the queue until BeginFrame applies them in arrival order,
 * setting some flags that last one frame and others, such as held keys, that last until a release.
 * Code that takes input calls a consume method or Swallow, and later queries in that frame then
 * see less. The static functions hold no state of their own; they reach the engine's InputState
 * through St().
 */
#include "engine/core/input.h"

#include <algorithm>
#include <cctype>

#include "engine/core/engine.h"

namespace zen {

// Tries the word table, then a single letter, then a single digit. Words must match in lower case
// exactly, while a letter may have either case; anything else gives nullopt.
std::optional<KeyCode> KeyFromName(std::string_view name) {
  static const std::pair<std::string_view, KeyCode> kNamed[] = {
      {"back", KeyCode::Escape},      {"escape", KeyCode::Escape}, {"space", KeyCode::Space},
      {"enter", KeyCode::Return},     {"return", KeyCode::Return}, {"up", KeyCode::Up},
      {"down", KeyCode::Down},        {"left", KeyCode::Left},     {"right", KeyCode::Right},
      {"backspace", KeyCode::Backspace}, {"delete", KeyCode::Delete}, {"tab", KeyCode::Tab},
      {"home", KeyCode::Home},        {"end", KeyCode::End},
  };
  for (auto& [n, k] : kNamed)
    if (n == name) return k;
  if (name.size() == 1 && std::isalpha(static_cast<unsigned char>(name[0]))) {
    int i = std::tolower(static_cast<unsigned char>(name[0])) - 'a';
    // "C" gives 'c' - 'a' = 2, and A + 2 is KeyCode::C. This needs A to Z to stay consecutive in
    // the enum, as the digits below need Alpha0 to Alpha9.
    return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + i);
  }
  if (name.size() == 1 && name[0] >= '0' && name[0] <= '9')
    return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (name[0] - '0'));
  return std::nullopt;
}

// For every key but None the result is a name that KeyFromName maps back to the same key. Where
// two spellings share a key one is picked, so Escape gives "back".
std::string KeyName(KeyCode key) {
  switch (key) {
    case KeyCode::Escape: return "back";
    case KeyCode::Space: return "space";
    case KeyCode::Return: return "enter";
    case KeyCode::Backspace: return "backspace";
    case KeyCode::Delete: return "delete";
    case KeyCode::Tab: return "tab";
    case KeyCode::Up: return "up";
    case KeyCode::Down: return "down";
    case KeyCode::Left: return "left";
    case KeyCode::Right: return "right";
    case KeyCode::Home: return "home";
    case KeyCode::End: return "end";
    case KeyCode::None: return "";
    default: break;
  }
  if (key >= KeyCode::Alpha0 && key <= KeyCode::Alpha9)
    return std::string(1, static_cast<char>('0' + (static_cast<int>(key) - static_cast<int>(KeyCode::Alpha0))));
  // Only letters reach this point, so a key added to the enum needs a case of its own above.
  int i = static_cast<int>(key) - static_cast<int>(KeyCode::A);
  return std::string(1, static_cast<char>('a' + i));
}

void InputState::BeginFrame(Vec2 /*screenSize*/) {
  // held_, hovering_, pointer_ and keysHeld_ are not reset, because they describe conditions that
  // outlast a frame.
  down_ = up_ = pointerConsumed_ = swallowed_ = false;
  keysDown_.clear();
  keysUp_.clear();
  text_.clear();
  // Ended touches leave; the rest become stationary until they move.
  std::erase_if(touches_, [](const Touch& t) { return t.phase == TouchPhase::Ended || t.phase == TouchPhase::Canceled; });
  for (auto& t : touches_) t.phase = TouchPhase::Stationary;

  // A press and its release may arrive in the same frame; a second press
  // waits for the next frame so that no press is lost.
  bool pressedThisFrame = false;
  while (!queue_.empty()) {
    InputEvent& e = queue_.front();
    bool isPress = e.type == InputEvent::Type::PointerDown ||
                   (e.type == InputEvent::Type::TouchDown && simulateMouseWithTouches && touches_.empty());
    // With press, release, press queued together, this frame reports down and up with nothing
    // held. The second press and everything behind it stay queued, which keeps the order of
    // events. Breaking before the observer runs means a delayed press is observed once, in the
    // frame that applies it.
    if (isPress && (pressedThisFrame || up_)) break;
    if (observer_) observer_(e);
    switch (e.type) {
      case InputEvent::Type::PointerDown:
        pointer_ = e.position;
        down_ = held_ = true;
        pressedThisFrame = true;
        break;
      case InputEvent::Type::PointerUp:
        pointer_ = e.position;
        // A release with no press in effect moves the pointer but is not reported as a button
        // release.
        if (held_) up_ = true;
        held_ = false;
        break;
      case InputEvent::Type::PointerMove:
        pointer_ = e.position;
        hovering_ = true;
        break;
      case InputEvent::Type::TouchDown: {
        hovering_ = false;
        bool first = touches_.empty();
        touches_.push_back({e.fingerId, e.position, TouchPhase::Began});
        if (simulateMouseWithTouches && first) {
          pointer_ = e.position;
          down_ = held_ = true;
          pressedThisFrame = true;
        }
        break;
      }
      case InputEvent::Type::TouchMove:
        for (auto& t : touches_)
          if (t.fingerId == e.fingerId) {
            t.position = e.position;
            // A touch that began this frame keeps Began even if it has moved since, so readers do
            // not miss its start.
            if (t.phase != TouchPhase::Began) t.phase = TouchPhase::Moved;
            // Only the first touch in the list steers the simulated mouse; further fingers leave
            // the pointer where it is.
            if (simulateMouseWithTouches && &t == &touches_.front()) pointer_ = e.position;
          }
        break;
      case InputEvent::Type::TouchUp:
        for (size_t i = 0; i < touches_.size(); ++i) {
          Touch& t = touches_[i];
          if (t.fingerId != e.fingerId) continue;
          t.position = e.position;
          // The touch stays listed as Ended for the rest of this frame, and the next BeginFrame
          // removes it.
          t.phase = TouchPhase::Ended;
          if (simulateMouseWithTouches && i == 0 && held_) {
            pointer_ = e.position;
            up_ = true;
            held_ = false;
          }
        }
        break;
      case InputEvent::Type::KeyDown:
        // Repeated KeyDown events for a key already held are ignored, so one press is reported
        // once.
        if (std::find(keysHeld_.begin(), keysHeld_.end(), e.key) == keysHeld_.end()) {
          keysHeld_.push_back(e.key);
          keysDown_.push_back(e.key);
        }
        break;
      case InputEvent::Type::KeyUp:
        std::erase(keysHeld_, e.key);
        keysUp_.push_back(e.key);
        break;
      case InputEvent::Type::Text: text_ += e.text; break;
    }
    queue_.pop_front();
  }
}

// Only the press is dropped; Key() goes on reporting the key while it is held.
void InputState::ConsumeKey(KeyCode k) { std::erase(keysDown_, k); }

// The flags mask the held button, keys and touches rather than clearing them, so whatever is still
// held shows again after the next BeginFrame.
void InputState::Swallow() {
  pointerConsumed_ = true;
  keysDown_.clear();
  text_.clear();
  swallowed_ = true;
}

bool InputState::KeyDown(KeyCode k) const { return std::find(keysDown_.begin(), keysDown_.end(), k) != keysDown_.end(); }
bool InputState::Key(KeyCode k) const { return !swallowed_ && std::find(keysHeld_.begin(), keysHeld_.end(), k) != keysHeld_.end(); }
bool InputState::KeyUp(KeyCode k) const { return std::find(keysUp_.begin(), keysUp_.end(), k) != keysUp_.end(); }

namespace {
InputState& St() { return Engine::Get().input(); }
}  // namespace

bool Input::GetMouseButtonDown(int button) { return button == 0 && St().MouseButtonDown(); }
bool Input::GetMouseButton(int button) { return button == 0 && St().MouseButton(); }
bool Input::GetMouseButtonUp(int button) { return button == 0 && St().MouseButtonUp(); }
Vec3 Input::MousePosition() {
  Vec2 p = St().PointerPosition();
  // Flips y: on a screen 1080 pixels high, a pointer 100 from the top is at y = 980.
  return {p.x, Engine::Get().ScreenSize().y - p.y, 0};
}
Vec2 Input::PointerPosition() { return St().PointerPosition(); }
int Input::TouchCount() { return static_cast<int>(St().Touches().size()); }
Touch Input::GetTouch(int index) {
  const auto& t = St().Touches();
  // The index is a place in the touch list, not a finger id. Out of range gives a default Touch
  // whose phase is Began, so callers should check TouchCount() first.
  if (index < 0 || index >= static_cast<int>(t.size())) return {};
  Touch out = t[index];
  return out;
}
bool Input::GetKeyDown(KeyCode key) { return St().KeyDown(key); }
bool Input::GetKey(KeyCode key) { return St().Key(key); }
bool Input::GetKeyUp(KeyCode key) { return St().KeyUp(key); }
std::string Input::InputString() { return St().Text(); }
void Input::SetSimulateMouseWithTouches(bool on) { St().simulateMouseWithTouches = on; }
bool Input::SimulateMouseWithTouches() { return St().simulateMouseWithTouches; }
void Input::Push(InputEvent e) { St().Push(std::move(e)); }

}  // namespace zen
