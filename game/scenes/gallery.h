// "Gallery": a scene that shows every drawing primitive, widget and GUI
// control the engine has, and a sample of the game's art and sounds. It is
// where the renderers are checked by eye and by the offscreen tests.
#pragma once

#include <string>
#include <vector>

#include "engine/audio.h"
#include "engine/behaviour.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "engine/text_label.h"
#include "engine/transform.h"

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
  static constexpr float kPrimitivesY = 590;
};

// The world position of a point of the reference frame (the gallery's
// camera shows 4.8 x 8 units, 100 pixels to the unit).
Vec3 GalleryWorld(Vec2 reference, float z = 0);

// Makes the gallery move and sound: the wheel turns, the star pulses, and
// the sounds play one after another, named on a label.
class GalleryShow : public Behaviour {
 public:
  Ref<GameObject> wheel;
  Ref<GameObject> star;
  Ref<TextLabel> soundLabel;
  Ref<AudioSource> speaker;
  std::vector<std::string> sounds;
  float wheelSpeed = 20;  // degrees a second

  void Start() override;
  void Update() override;

 private:
  Routine PlaySounds(float gap);
  float pulse_ = 0;
};

void BuildGallery();

}  // namespace zen
