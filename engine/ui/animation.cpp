/*
 * Builds ready-made clips and plays them by rewriting an object's transform, anchored position and
 * alpha each frame from a rest pose taken once. Animation and Animator look a clip up by name and
 * hand it to their ClipPlayer, which copies it, and LateUpdate then advances it. Sampling starts
 * from the rest pose, never from the current one, so repeated or interrupted clips don't drift.
 * Animator puts the rest pose back when disabled; Animation leaves the last sampled pose standing.
 */
#include "engine/ui/animation.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/canvas.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/material.h"
#include "engine/ui/rect_transform.h"
#include "engine/render/renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"

namespace zen {

// ------------------------------------------------------------------ clips

AnimationClip AnimationClip::Scale(std::string name, Vec3 from, Vec3 to, float duration, Ease ease) {
  AnimationClip c;
  c.name = std::move(name);
  c.duration = duration;
  c.ease = ease;
  c.tracks.push_back({AnimProperty::Scale, from, to});
  return c;
}

AnimationClip AnimationClip::Fade(std::string name, float from, float to, float duration, Ease ease) {
  AnimationClip c;
  c.name = std::move(name);
  c.duration = duration;
  c.ease = ease;
  c.tracks.push_back({AnimProperty::Alpha, {from, 0, 0}, {to, 0, 0}});
  return c;
}

AnimationClip AnimationClip::Slide(std::string name, Vec3 from, Vec3 to, float duration, Ease ease) {
  AnimationClip c;
  c.name = std::move(name);
  c.duration = duration;
  c.ease = ease;
  c.tracks.push_back({AnimProperty::Position, from, to});
  return c;
}

// The event at half the duration meets an eased value of 0.5, so the turn is 0 + 180 * 0.5 = 90
// degrees when `midpoint` becomes due. An asymmetric ease would show the swap.
AnimationClip AnimationClip::Flip(std::string name, float duration, std::function<void(GameObject&)> midpoint) {
  AnimationClip c;
  c.name = std::move(name);
  c.duration = duration;
  c.ease = Ease::InOutSine;  // symmetric: edge-on exactly half-way
  c.tracks.push_back({AnimProperty::RotationY, {0, 0, 0}, {180, 0, 0}});
  if (midpoint) c.events.push_back({duration * 0.5f, std::move(midpoint)});
  return c;
}

// PingPong runs the clip out and back, so one leg lasts half the period: amount 0.1 and period 2
// give 1 to 1.1 in one second and back in the next.
AnimationClip AnimationClip::Pulse(std::string name, float amount, float period) {
  AnimationClip c = Scale(std::move(name), Vec3::One(), Vec3::One() * (1 + amount), period * 0.5f, Ease::InOutSine);
  c.wrap = WrapMode::PingPong;
  return c;
}

AnimationClip AnimationClip::PanelOpen(std::string name) {
  AnimationClip c = Scale(std::move(name), Vec3::One() * 0.8f, Vec3::One(), 0.3f, Ease::OutBack);
  // Shares the OutBack ease with the scale track, so this factor also passes 1; Sample clamps it.
  c.tracks.push_back({AnimProperty::Alpha, {0, 0, 0}, {1, 0, 0}});
  return c;
}

AnimationClip AnimationClip::PanelClose(std::string name) {
  AnimationClip c = Scale(std::move(name), Vec3::One(), Vec3::One() * 0.8f, 0.25f, Ease::InQuad);
  c.tracks.push_back({AnimProperty::Alpha, {1, 0, 0}, {0, 0, 0}});
  return c;
}

// ----------------------------------------------------------------- player

void ClipPlayer::Capture(GameObject& g) {
  // Later plays keep the first pose: a clip started while another is half-way would otherwise take
  // the animated pose as rest.
  if (captured_) return;
  captured_ = true;
  restScale = g.transform.localScale;
  restPosition = g.transform.localPosition;
  restRotation = g.transform.localRotation;
  auto* rt = g.GetComponent<RectTransform>();
  widget_ = rt != nullptr;
  if (rt) restAnchored = rt->anchoredPosition;
}

// Runs at the first fade, before any alpha is written, so the values stored are unfaded. It relies
// on `widget_`, which Capture sets.
void ClipPlayer::CaptureTints(GameObject& g) {
  if (tintsCaptured_) return;
  tintsCaptured_ = true;
  if (widget_) {
    if (!g.GetComponent<CanvasGroup>()) g.AddComponent<CanvasGroup>();
    return;
  }
  for (Renderer* r : g.GetComponentsInChildren<Renderer>(true)) {
    if (auto* s = dynamic_cast<SpriteRenderer*>(r)) {
      // The raw pointer reaches into the renderer, so it may be followed only while `owner` is
      // alive; both loops over `tinted_` test that first.
      tinted_.push_back({s, &s->color.a, nullptr, s->color.a});
    } else if (auto* t = dynamic_cast<TextLabel*>(r)) {
      tinted_.push_back({t, &t->color.a, nullptr, t->color.a});
    } else if (r->material) {
      tinted_.push_back({r, nullptr, r->material, r->material->color.a});
    }
  }
}

void ClipPlayer::RestoreRest(GameObject& g) {
  if (!captured_) return;
  g.transform.localScale = restScale;
  g.transform.localPosition = restPosition;
  g.transform.localRotation = restRotation;
  if (auto* rt = g.GetComponent<RectTransform>()) rt->anchoredPosition = restAnchored;
  if (widget_) {
    // A widget's rest alpha is taken to be 1, whatever its CanvasGroup held before the fade.
    if (auto* cg = g.GetComponent<CanvasGroup>(); cg && tintsCaptured_) cg->alpha = 1;
  }
  for (auto& t : tinted_) {
    if (!t.owner) continue;
    if (t.alpha) *t.alpha = t.rest;
    if (t.material) t.material->color.a = t.rest;
  }
}

void ClipPlayer::Play(GameObject& g, const AnimationClip& clip) {
  Capture(g);
  clip_ = clip;
  time_ = 0;
  // Lets Advance notice that a callback started another clip, even the same one again.
  ++playId_;
  // Shows the first pose at once instead of leaving the old one until the next Advance.
  Sample(g, 0);
}

void ClipPlayer::Sample(GameObject& g, float u) {
  const AnimationClip& c = *clip_;
  float e = c.curve ? c.curve->Evaluate(u) : ApplyEase(c.ease, u);
  Vec3 scale = Vec3::One(), offset;
  float turn = 0, alpha = 1;
  // Properties without a track are left as they stand, so a slide played after an unfinished fade
  // doesn't reset the alpha.
  bool hasScale = false, hasOffset = false, hasTurn = false, hasAlpha = false;
  // Tracks of the same property combine: scales and alphas multiply, offsets and turns add. Two
  // alpha tracks at 0.5 give 0.25.
  for (const AnimationTrack& t : c.tracks) {
    Vec3 v = t.from + (t.to - t.from) * e;
    switch (t.property) {
      case AnimProperty::Scale: scale = zen::Scale(scale, v); hasScale = true; break;
      case AnimProperty::Position: offset += v; hasOffset = true; break;
      case AnimProperty::RotationY: turn += v.x; hasTurn = true; break;
      case AnimProperty::Alpha: alpha *= v.x; hasAlpha = true; break;
    }
  }
  if (hasScale) g.transform.localScale = zen::Scale(restScale, scale);
  if (hasOffset) {
    if (auto* rt = g.GetComponent<RectTransform>())
      rt->anchoredPosition = restAnchored + offset.xy();
    else
      g.transform.localPosition = restPosition + offset;
  }
  if (hasTurn) g.transform.localRotation = (restRotation * Quat::AngleAxis(turn, Vec3::Up())).Normalized();
  if (hasAlpha) {
    CaptureTints(g);
    alpha = Clamp01(alpha);
    if (widget_) {
      if (auto* cg = g.GetComponent<CanvasGroup>()) cg->alpha = alpha;
    }
    for (auto& t : tinted_) {
      if (!t.owner) continue;
      if (t.alpha) *t.alpha = t.rest * alpha;
      if (t.material) t.material->color.a = t.rest * alpha;
    }
  }
}

void ClipPlayer::Advance(GameObject& g, float dt) {
  if (!clip_) return;
  // Keeps the divisions below defined for a clip of zero duration.
  const float d = std::max(clip_->duration, 1e-6f);
  const float prev = time_;
  time_ += dt;
  const uint64_t id = playId_;
  Ref<GameObject> alive(&g);

  bool finished = clip_->wrap == WrapMode::Once && time_ >= d;
  float u;
  if (clip_->wrap == WrapMode::Once) {
    u = Clamp01(time_ / d);
  } else if (clip_->wrap == WrapMode::Loop) {
    u = std::fmod(time_, d) / d;
  } else {
    // The second leg mirrors the first: with d = 1 and time 3.5, p is 1.5 and u is 0.5 on the way
    // back.
    float p = std::fmod(time_, 2 * d);
    u = p <= d ? p / d : 2 - p / d;
  }
  Sample(g, u);

  // Events passed since the last frame (a looping clip's cycle may wrap).
  std::vector<std::function<void(GameObject&)>> due;
  for (const AnimationEvent& ev : clip_->events) {
    if (clip_->wrap == WrapMode::Once) {
      if (ev.time > prev && ev.time <= time_) due.push_back(ev.fn);
      continue;
    }
    // PingPong events are timed over the whole there-and-back cycle: with d = 1, the pose at 0.25
    // comes again at 1.75.
    float cycle = clip_->wrap == WrapMode::PingPong ? 2 * d : d;
    float a = std::fmod(prev, cycle), b = std::fmod(time_, cycle);
    bool wrapped = std::floor(time_ / cycle) > std::floor(prev / cycle);
    // The span excludes its start and includes its end, so adjoining frames don't fire an event
    // twice. With a cycle of 1, going from 0.9 to 1.1 wraps, and events at 0.95 and 0.05 are both
    // due.
    if ((!wrapped && ev.time > a && ev.time <= b) || (wrapped && (ev.time > a || ev.time <= b))) due.push_back(ev.fn);
  }
  auto onEnd = finished ? clip_->onEnd : nullptr;
  // Cleared before the callbacks, so they see no clip playing and one they start isn't wiped out
  // afterwards. The object keeps the final pose sampled above.
  if (finished) clip_.reset();
  for (auto& fn : due) {
    // `alive` comes first because the player, and `playId_` with it, may go with the object.
    if (!alive || playId_ != id) return;  // an event destroyed the object or started another clip
    if (fn) fn(g);
  }
  if (onEnd && alive && playId_ == id) onEnd(g);
}

// -------------------------------------------------------------- Animation

void Animation::AddClip(AnimationClip c) {
  for (auto& existing : clips)
    if (existing.name == c.name) {
      existing = std::move(c);
      return;
    }
  clips.push_back(std::move(c));
}

const AnimationClip* Animation::GetClip(std::string_view name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

bool Animation::Play(std::string_view name) {
  const AnimationClip* c = GetClip(name);
  // An unknown name leaves the current clip running.
  if (!c) return false;
  player_.Play(*gameObject, *c);
  return true;
}

bool Animation::IsPlaying(std::string_view name) const {
  return player_.Current() && player_.Current()->name == name;
}

void Animation::OnEnable() {
  if (playAutomatically && !clip.empty()) Play(clip);
}

void Animation::LateUpdate() { player_.Advance(*gameObject, Time::DeltaTime()); }

// --------------------------------------------------------------- Animator

void Animator::AddClip(AnimationClip c) {
  for (auto& existing : clips)
    if (existing.name == c.name) {
      existing = std::move(c);
      return;
    }
  clips.push_back(std::move(c));
}

const AnimationClip* Animator::GetClip(std::string_view name) const {
  for (auto& c : clips)
    if (c.name == name) return &c;
  return nullptr;
}

void Animator::UsePanelClips() {
  AddClip(AnimationClip::PanelOpen("open"));
  AddClip(AnimationClip::PanelClose("close"));
  entryClip = "open";
  OnBool("close", true, "close");
}

bool Animator::PlayClip(std::string_view name) {
  const AnimationClip* c = GetClip(name);
  if (!c) return false;
  player_.Play(*gameObject, *c);
  return true;
}

void Animator::SetBool(const std::string& name, bool value) {
  auto it = std::find_if(bools_.begin(), bools_.end(), [&](auto& p) { return p.first == name; });
  // Read before the write below, which would overwrite the old value. Setting an unknown parameter
  // to false is therefore no change.
  bool before = it != bools_.end() && it->second;  // parameters start false
  if (it == bools_.end())
    bools_.emplace_back(name, value);
  else
    it->second = value;
  // The value is stored even while inactive, but no rule runs then, and OnEnable clears it.
  if (before == value || !IsActiveAndEnabled()) return;
  // When several rules match, each starts its clip over the last, so the final one with a known
  // clip stays.
  for (const BoolRule& r : rules)
    if (r.parameter == name && r.value == value) PlayClip(r.clip);
}

bool Animator::GetBool(const std::string& name) const {
  for (auto& [n, v] : bools_)
    if (n == name) return v;
  return false;
}

bool Animator::IsPlaying(std::string_view clip) const {
  return player_.Current() && player_.Current()->name == clip;
}

std::string Animator::CurrentClip() const { return player_.Current() ? player_.Current()->name : ""; }

void Animator::OnEnable() {
  // Cleared directly rather than through SetBool, so no rule for false fires.
  bools_.clear();
  if (!PlayClip(entryClip)) player_.RestoreRest(*gameObject);
}

void Animator::OnDisable() {
  player_.Stop();
  player_.RestoreRest(*gameObject);
}

void Animator::LateUpdate() { player_.Advance(*gameObject, Time::DeltaTime()); }

}  // namespace zen
