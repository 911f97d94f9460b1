// Procedural animation: named clips that scale, fade, slide, flip or pulse
// the object they play on, with easing, looping and timed events.
//
// `Animation` plays clips by name (`Play("ShowBonusWord")`). `Animator`
// plays them from bool parameters: setting "close" to true plays the
// panel's closing clip; whenever the animator is enabled again (its panel
// shown) its parameters return to false and its entry clip ("open") plays
// from the start.
//
// Clips act relative to the object's rest pose, taken the first time a clip
// plays on it: scales multiply the rest scale, slides add to the rest
// position (a widget's anchored position, +y down), flips turn about y from
// the rest rotation. Fades set the alpha of a widget subtree through its
// CanvasGroup (added when missing), or of the world renderers below the
// object (sprites, text labels, materials) as a fraction of their rest
// alpha. Clips advance in LateUpdate by the frame time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace zen {

class GameObject;

enum class AnimProperty {
  Scale,      // from/to: scale factors
  Position,   // from/to: offsets from the rest position
  RotationY,  // from.x/to.x: degrees about the object's y axis
  Alpha,      // from.x/to.x: alpha factors
};

enum class WrapMode { Once, Loop, PingPong };

struct AnimationTrack {
  AnimProperty property = AnimProperty::Scale;
  Vec3 from, to;
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::function<void(GameObject&)> fn;
};

struct AnimationClip {
  std::string name;
  float duration = 0.3f;
  Ease ease = Ease::OutQuad;
  std::optional<AnimationCurve> curve;  // replaces `ease` when set (time and value 0..1)
  WrapMode wrap = WrapMode::Once;
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;      // fire as the clip passes them (every cycle)
  std::function<void(GameObject&)> onEnd;  // a Once clip reached its end

  AnimationClip& With(AnimationTrack t) {
    tracks.push_back(t);
    return *this;
  }
  AnimationClip& At(float time, std::function<void(GameObject&)> fn) {
    events.push_back({time, std::move(fn)});
    return *this;
  }

  static AnimationClip Scale(std::string name, Vec3 from, Vec3 to, float duration, Ease ease = Ease::OutQuad);
  static AnimationClip Fade(std::string name, float from, float to, float duration, Ease ease = Ease::Linear);
  static AnimationClip Slide(std::string name, Vec3 from, Vec3 to, float duration, Ease ease = Ease::OutCubic);
  // A half turn about y; `midpoint` runs when the object is edge-on (swap a
  // card's face there).
  static AnimationClip Flip(std::string name, float duration, std::function<void(GameObject&)> midpoint = {});
  // Breathes between the rest scale and (1 + amount) times it, for ever.
  static AnimationClip Pulse(std::string name, float amount, float period);
  // A panel popping in (scale 0.8 to 1 with a little overshoot, fade in) and
  // shrinking away (scale to 0.8, fade out); both end well within 0.5 s.
  static AnimationClip PanelOpen(std::string name = "open");
  static AnimationClip PanelClose(std::string name = "close");
};

// Plays one clip at a time on an object. Shared by Animation and Animator.
class ClipPlayer {
 public:
  void Play(GameObject& target, const AnimationClip& clip);
  void Stop() { clip_.reset(); }
  void Advance(GameObject& target, float dt);
  bool Playing() const { return clip_.has_value(); }
  const AnimationClip* Current() const { return clip_ ? &*clip_ : nullptr; }
  float Time() const { return time_; }
  // Puts the object back in its rest pose (if one was taken).
  void RestoreRest(GameObject& target);

 private:
  void Capture(GameObject& target);
  void Sample(GameObject& target, float u);
  void CaptureTints(GameObject& target);
  struct Tinted {
    Ref<Object> owner;
    float* alpha = nullptr;              // into the owner's colour, or
    std::shared_ptr<struct Material> material;  // a renderer's material
    float rest = 1;
  };
  std::optional<AnimationClip> clip_;  // a copy: the clip lists may change while it plays
  uint64_t playId_ = 0;
  bool tintsCaptured_ = false;
  float time_ = 0;
  bool captured_ = false;
  Vec3 restScale, restPosition;
  Vec2 restAnchored;
  Quat restRotation;
  bool widget_ = false;
  std::vector<Tinted> tinted_;
};

class Animation : public Behaviour {
 public:
  std::vector<AnimationClip> clips;
  std::string clip;              // the default clip
  bool playAutomatically = true; // play the default clip when enabled

  void AddClip(AnimationClip c);
  const AnimationClip* GetClip(std::string_view name) const;
  bool HasClip(std::string_view name) const { return GetClip(name) != nullptr; }
  // Starts the clip from its beginning (stopping any other); false when
  // there is no such clip.
  bool Play(std::string_view name);
  bool Play() { return Play(clip); }
  void Stop() { player_.Stop(); }
  bool IsPlaying(std::string_view name) const;
  bool IsPlaying() const { return player_.Playing(); }

  void OnEnable() override;
  void LateUpdate() override;

 private:
  ClipPlayer player_;
};

class Animator : public Behaviour {
 public:
  struct BoolRule {
    std::string parameter;
    bool value = true;
    std::string clip;
  };
  std::vector<AnimationClip> clips;
  std::string entryClip = "open";  // played whenever the animator is enabled
  std::vector<BoolRule> rules;     // a parameter turning to `value` plays `clip`

  void AddClip(AnimationClip c);
  const AnimationClip* GetClip(std::string_view name) const;
  void OnBool(std::string parameter, bool value, std::string clip) {
    rules.push_back({std::move(parameter), value, std::move(clip)});
  }
  // The panel set-up: "open" on show, "close" when the bool "close" turns true.
  void UsePanelClips();

  void SetBool(const std::string& name, bool value);
  bool GetBool(const std::string& name) const;
  bool IsPlaying(std::string_view clip) const;
  std::string CurrentClip() const;

  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  bool PlayClip(std::string_view name);
  std::vector<std::pair<std::string, bool>> bools_;
  ClipPlayer player_;
};

}  // namespace zen
