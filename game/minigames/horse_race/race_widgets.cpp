/*
 * Contains the scene's small display and input helpers, which read the race's state and leave its
 * rules alone. Most poll the controller or a horse every frame and copy what they find into
 * labels, sprites or active flags. The banner gets its live position from RunningPosition, and the
 * label helper gets its colour from ParseColorTag. Missing references make a helper skip its work,
 * so a partly wired scene still runs.
 */
#include "game/minigames/horse_race/race_widgets.h"

#include <cctype>
#include <utility>

#include "engine/audio/audio.h"
#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "game/minigames/horse_race/game.h"
#include "game/minigames/horse_race/horse.h"

namespace zen::horse_race {

void RaceButton::OnMouseDown() {
  held_ = true;
  // The scale is taken at each press, so a button resized between presses returns to its current
  // size.
  restScale_ = transform.localScale;
  transform.localScale = restScale_ * 0.94f;
  if (AudioSource* a = clickAudio.get()) a->Play();
}

void RaceButton::OnMouseUp() {
  // A release counts only after a press on this button.
  if (!held_) return;
  held_ = false;
  transform.localScale = restScale_;
  if (onClick) onClick();
}

bool ParseColorTag(const std::string& text, std::string& inner, Color& color) {
  static const std::pair<const char*, Color> kNames[] = {
      {"lime", Color::FromBytes(0, 255, 0)},     {"green", Color::FromBytes(0, 128, 0)},
      {"red", Color::FromBytes(255, 0, 0)},      {"yellow", Color::FromBytes(255, 235, 4)},
      {"white", Color::White()},                 {"cyan", Color::FromBytes(0, 255, 255)},
      {"orange", Color::FromBytes(255, 165, 0)},
  };
  const std::string open = "<color=", close = "</color>";
  // The minimum length of 16 keeps the opening and closing parts from overlapping.
  if (text.rfind(open, 0) != 0 || text.size() < open.size() + close.size() + 1) return false;
  if (text.compare(text.size() - close.size(), close.size(), close) != 0) return false;
  const size_t end = text.find('>', open.size());
  // In "<color=x</color>" the first ">" belongs to the closing tag, so the text is rejected here.
  if (end == std::string::npos || end + 1 > text.size() - close.size()) return false;
  const std::string name = text.substr(open.size(), end - open.size());
  for (auto& [n, c] : kNames) {
    if (name == n) {
      // For "<color=lime>Hi</color>" the size is 22 and end is 11, which leaves 22 - 8 - 11 - 1 =
      // 2 characters.
      inner = text.substr(end + 1, text.size() - close.size() - end - 1);
      color = c;
      return true;
    }
  }
  return false;
}

void TaggedLabel::LateUpdate() {
  TextLabel* from = source.get();
  TextLabel* to = shown.get();
  if (!from || !to) return;
  std::string inner;
  Color c;
  if (ParseColorTag(from->text, inner, c)) {
    to->text = inner;
    to->color = c;
  } else {
    to->text = from->text;
    to->color = plain;
  }
}

void ResultsBoard::Update() {
  Game* g = game.get();
  GameObject* b = board.get();
  if (g && b && g->IsEnded && !b->ActiveSelf()) b->SetActive(true);
}

void PlayerHorseBanner::LateUpdate() {
  Game* g = game.get();
  TextLabel* l = label.get();
  if (!g || !l) return;
  const Horse* h = g->playerHorse.get();
  l->text = h ? h->Name : "";
  if (TextLabel* r = rank.get()) {
    if (!h) {
      r->text = "";
    } else {
      const int at = RunningPosition(*g);
      std::string place = std::to_string(at) + getOrdinalSuffix(at);
      // The cast to unsigned char is needed because toupper is undefined for negative values other
      // than EOF.
      for (char& c : place) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      r->text = (h->Place != kNotPlaced ? "FINISHED " : "RUNNING ") + place;
    }
  }
}

int RunningPosition(const Game& game) {
  const Horse* mine = game.playerHorse.get();
  if (!mine) return 0;
  if (mine->Place != kNotPlaced) return mine->Place;
  int ahead = 0;
  for (const Game::HorseInfo& info : game.HorsesInfo) {
    const Horse* h = info.HorseScripts.get();
    if (!h || h == mine) continue;
    // A placed horse is ahead whatever its progress, since this point is reached only while the
    // player's horse is unplaced. Equal progress does not count as ahead, so level horses share a
    // position.
    if (h->Place != kNotPlaced || h->TrackCompletionPercentage() > mine->TrackCompletionPercentage()) ++ahead;
  }
  return ahead + 1;
}

void HoofDust::LateUpdate() {
  const Horse* h = horse.get();
  if (!h) return;
  // A changed puff list resets every slot to unused, which keeps both vectors index for index.
  if (state_.size() != puffs.size()) state_.assign(puffs.size(), {});
  const float dt = Time::DeltaTime();
  const Game* g = h->game.get();
  const bool running = g && g->IsStarted && h->Enabled() && h->Velocity > 0.3f;
  if (running && !state_.empty()) {
    // The clock runs with the horse's speed: at 3 a puff is due every 0.06 s, at 1.5 every 0.12 s.
    clock_ += dt * h->Velocity / 3;
    // A long frame may owe several puffs, and the remainder carries over to the next frame.
    while (clock_ >= interval) {
      clock_ -= interval;
      // A small integer hash stands in for randomness.
      const uint32_t k = (++count_ * 2654435761u) >> 16;
      Puff& p = state_[next_];
      // The slots form a ring, so when all are in use the oldest puff is replaced.
      next_ = (next_ + 1) % state_.size();
      p.age = 0;
      p.at = h->transform.Position() + hoofOffset + Vec3{0.25f * ((k & 7) / 7.0f) - 0.12f, 0.05f * ((k >> 3) & 3), 0};
      p.drift = 0.4f + 0.4f * ((k >> 5) & 3) / 3.0f;
      p.size = 0.3f + 0.15f * ((k >> 7) & 3) / 3.0f;
    }
  }
  // This runs even when the horse has stopped, so puffs already in the air finish fading.
  for (size_t i = 0; i < state_.size(); ++i) {
    SpriteRenderer* r = puffs[i].get();
    if (!r) continue;
    Puff& p = state_[i];
    if (p.age >= 0) p.age += dt;
    if (p.age < 0 || p.age > life) {
      p.age = -1;
      r->enabled = false;
      continue;
    }
    const float t = p.age / life;
    r->enabled = true;
    r->transform.SetPosition(p.at + Vec3{-p.drift * p.age, 0.35f * p.age, 0});
    const float s = p.size * (0.6f + 0.9f * t);
    r->transform.localScale = {s / 0.32f, s / 0.32f, 1};
    // The squared falloff fades quickly at first: halfway through its life a puff has an alpha of
    // about 0.21.
    r->color.a = 0.85f * (1 - t) * (1 - t);
  }
}

void PlayerMarker::LateUpdate() {
  Game* g = game.get();
  const Horse* h = g ? g->playerHorse.get() : nullptr;
  auto* r = GetComponent<SpriteRenderer>();
  if (r) r->enabled = h != nullptr;
  if (h) transform.SetPosition(h->transform.Position() + offset);
}

}  // namespace zen::horse_race
