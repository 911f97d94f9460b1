// "Gallery": a scene that shows every drawing primitive, widget and GUI
// control the engine has, and a sample of the game's art and sounds. It is
// where the renderers are checked by eye and by the offscreen tests.
#pragma once

#include <string>
#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/routine.h"
#include "engine/ui/image.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/text_label.h"
#include "engine/core/transform.h"
#include "engine/ui/ui_text.h"

namespace zen {

inline const std::string kGalleryScene = "Gallery";

// Places in the 480 x 800 reference frame (origin top left) that the scene
// fills; the offscreen tests look there.
struct GalleryLayout {
  static constexpr float kTitleY = 34;
  static constexpr float kButtonsY = 100;
  static constexpr float kItemsY = 200;
  static constexpr Vec2 kWheelCenter{150, 400};
  static constexpr float kWheelRadius = 121;
  static constexpr Vec2 kCard{380, 340};
  static constexpr Vec2 kSortingDemo{380, 470};
  static constexpr float kPrimitivesY = 556;
  static constexpr Vec2 kMesh{52, 612};
  static constexpr Rect kCubeView{100, 572, 120, 84};  // the perspective camera's viewport
  static constexpr float kLinesY = 700;
  static constexpr Vec2 kFountain{150, 792};
  static constexpr Rect kTapButton{250, 570, 98, 40};
  static constexpr Rect kThemeDropdown{354, 570, 116, 40};
  static constexpr Rect kLoadingBar{250, 630, 220, 18};
  static constexpr Rect kGuiBox{250, 658, 220, 134};
  static constexpr Rect kEffectsButton{414, 5, 60, 19};  // to the effects page
};

// The world position of a point of the reference frame (the gallery's
// camera shows 4.8 x 8 units, 100 pixels to the unit).
Vec3 GalleryWorld(Vec2 reference, float z = 0);

// Makes the gallery move and sound: the wheel and the cube turn, the star
// pulses, the loading bar fills, the sounds play one after another (named
// on a label), the widgets and the GUI answer the player.
class GalleryShow : public Behaviour {
 public:
  Ref<GameObject> wheel;
  Ref<GameObject> star;
  Ref<GameObject> cube;
  Ref<GameObject> mesh;
  Ref<TextLabel> soundLabel;
  Ref<AudioSource> speaker;
  Ref<Image> loadingFill;
  Ref<Text> loadingText;
  Ref<Text> tapsText;
  std::vector<Ref<SpriteRenderer>> segments;  // alternating faces, segment 0 lit
  std::vector<Ref<SpriteRenderer>> dots;
  Ref<SpriteRenderer> ring;
  Ref<SpriteRenderer> pointer;
  std::vector<std::string> sounds;
  float wheelSpeed = 20;  // degrees a second, set by the GUI slider
  std::string playerName = "Player";
  int taps = 0;
  int theme = 0;

  void Start() override;
  void Update() override;
  void OnGUI() override;
  // Shows the wheel in theme 0..4 (the dropdown's choice).
  void SetTheme(int index);
  void OnTap();

 private:
  Routine PlaySounds(float gap);
  void Play(const std::string& sound, float volume);
  float clock_ = 0;
};

void BuildGallery();

}  // namespace zen
