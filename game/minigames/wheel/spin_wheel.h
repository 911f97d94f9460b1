// The wheel controller: lays out the 16 segments, applies a colour theme,
// runs the idle light show, clicks when a rim dot strikes the pointer, turns
// the wheel to the drawn stop with an ease-out, pays the segment under the
// pointer, blinks it, and returns to the slot machine on collect.
//
// Sections: instance and selection; set-up and themes; light show; dot
// strikes; the spin; reward and blink; return.
#pragma once

#include <vector>

#include "engine/audio/audio.h"
#include "engine/core/animation_curve.h"
#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/dropdown.h"

namespace zen::Vantrel {

class ChunkSlice;

class SpinWheel : public Behaviour {
 public:
  // Scene values.
  Ref<Dropdown> dropDown;
  Ref<SpriteRenderer> circleBorderSpRend;
  Ref<SpriteRenderer> arrowBgSpRend;
  AudioClipPtr pointHitSound;
  Ref<GameObject> chunksParent;
  std::vector<SpritePtr> pointSp = std::vector<SpritePtr>(2);  // [0] plain dot, [1] lit dot
  std::vector<SpritePtr> chunkSp = std::vector<SpritePtr>(2);  // [0] plain segment, [1] lit segment
  SpritePtr circleBorderSp;
  SpritePtr arrowBgSp;
  bool spinning = false;
  float anglePerItem = 0;
  int _selectReward = 0;
  std::vector<Ref<AudioSource>> audSource;
  std::vector<Ref<ChunkSlice>> chunkSlices;
  int count = 0;

  int randomTime = 0;
  float timer = 1;
  float vracanjetajmera = 0.5f;
  bool spinend = true;
  AnimationCurve animationCurve;
  Ref<Button> buttoncollect;
  Ref<GameObject> scoreimage;
  Ref<GameObject> starttext;
  Ref<GameObject> scoretext;

  // Presentation: the second colour of the theme on every other segment,
  // the pointer that flicks when a dot strikes it, the spin and prize
  // sounds, the coin burst and the caption above the result.
  SpritePtr chunkAltSp;
  Ref<GameObject> pointerFlap;
  Ref<AudioSource> effects;
  AudioClipPtr spinSound, winSound, bigWinSound, noWinSound;
  Ref<ParticleSystem> coinBurst;
  Ref<class Text> resultCaption;

  static SpinWheel* Instance();

  int SelectedReward() const { return _selectReward; }
  void SetSelectedReward(int value);

  void Start() override;
  void Update() override;

  virtual void SetupWheel();
  virtual void SetWheelTheme(int index);
  void OnThemeChanged(int themeID);
  virtual void WheelAnimation(bool playAnim);
  Routine PlayLoopRoutine(SpritePtr sp1, SpritePtr sp2);
  Routine PlayChunkPatternRoutine(int index);
  Routine PlayChunkPatternRoutineBack(int index);
  void HitStart(SpriteRenderer* sp);
  void HitEnd(SpriteRenderer* sp);
  void PlayHitClip();

  virtual void StartSpin();
  Routine SpinTheWheel(float time, float maxAngle);
  virtual void RewardPlayer();
  void Collectbutton();

  // The wheel's angle about the axis facing the viewer, 0 <= angle < 360.
  float WheelAngle() const;

 private:
  void ApplyTheme(int index);
  // The segment at `index` in layout order, or null.
  ChunkSlice* Chunk(int index) const;
  float flap_ = 0;
};

}  // namespace zen::Vantrel
