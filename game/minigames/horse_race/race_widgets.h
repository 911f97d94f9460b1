// Small pieces of the race scene: a tappable sprite button, and a label
// that shows text with a colour tag ("<color=lime>...</color>") in that
// colour.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/math.h"
#include "engine/core/object.h"

namespace zen {
class TextLabel;
class AudioSource;
class GameObject;
class SpriteRenderer;
}

namespace zen::horse_race {

class Game;
class Horse;

// On a sprite with a collider: presses in while held, acts on release.
class RaceButton : public Behaviour {
 public:
  std::function<void()> onClick;
  Ref<AudioSource> clickAudio;

  void OnMouseDown() override;
  void OnMouseUp() override;

 private:
  bool held_ = false;
  Vec3 restScale_;
};

// Shows `source`'s text in `shown`: a text wrapped in one colour tag is shown
// without the tag, in that colour; any other text as it is, in `plain`.
class TaggedLabel : public Behaviour {
 public:
  Ref<TextLabel> source;
  Ref<TextLabel> shown;
  Color plain = Color::White();

  void LateUpdate() override;
};

// The text inside a single "<color=NAME>...</color>" wrap, and the colour;
// false when the text is not so wrapped or the name is unknown.
bool ParseColorTag(const std::string& text, std::string& inner, Color& color);

// Opens the results board once the first horse has finished.
class ResultsBoard : public Behaviour {
 public:
  Ref<Game> game;
  Ref<GameObject> board;
  void Update() override;
};

// The banner shown from the start: the player's horse, and where it runs
// ("RUNNING 2ND") or finished.
class PlayerHorseBanner : public Behaviour {
 public:
  Ref<Game> game;
  Ref<TextLabel> label;
  Ref<TextLabel> rank;
  void LateUpdate() override;
};

// Keeps a "YOU" marker above the player's horse once it is picked.
class PlayerMarker : public Behaviour {
 public:
  Ref<Game> game;
  Vec3 offset{0.1f, 0.95f, -0.05f};
  void LateUpdate() override;
};

// Puffs of turf kicked up behind a running horse: a few pooled sprites,
// placed and varied without random draws, so the race's draws stay its own.
class HoofDust : public Behaviour {
 public:
  Ref<Horse> horse;
  std::vector<Ref<SpriteRenderer>> puffs;
  Vec3 hoofOffset{-0.3f, -0.58f, 0.005f};
  float interval = 0.06f;  // seconds between puffs at a speed of 3
  float life = 0.5f;

  void LateUpdate() override;

 private:
  struct Puff {
    float age = -1;  // negative: unused
    Vec3 at;
    float drift = 0;
    float size = 0;
  };
  std::vector<Puff> state_;
  float clock_ = 0;
  size_t next_ = 0;
  uint32_t count_ = 0;
};

// The player's position in the field: finished horses by place, the rest by
// progress.
int RunningPosition(const Game& game);

}  // namespace zen::horse_race
